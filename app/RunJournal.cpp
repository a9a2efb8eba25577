#include "app/RunJournal.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "app/BattleBot.h"
#include "battle/BattleSetup.h"
#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "app/App.h"
#include "app/Automation.h"
#include "core/BundleManager.h"
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "enemies/EnemiesController.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Rng.h"
#include "platform/Time.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace RunJournal {
namespace {
constexpr uint32_t kBlockMagic = 0x424A5256;  // "VRJB"
constexpr int kFormat = 1;
constexpr int64_t kChecksumEvery = 60;
constexpr double kFlushSeconds = 2.0;
const char* const kPauseAction = "resume-pause";

struct Recorder {
    bool recording = false;
    bool replaying = false;
    const Json* replayHeader = nullptr;  ///< while replaying: the start the run must begin from
    bool replayStarted = false;
    bool tickStarted = false;
    bool startedInInput = false;
    FILE* file = nullptr;
    int64_t ticks = 0;
    int64_t lastFlushTick = 0;
    uint64_t bytes = 0;
    float realDt = 0;  ///< the wall step in force: a record is written only when it changes
    std::vector<Record> buffer;
    std::vector<std::string> screens;
} g;

uint32_t Crc32(const std::string& data) {
    static uint32_t table[256];
    static bool built = false;
    if (!built) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        built = true;
    }
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

uint32_t GetU32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[at + size_t(i)])) << (8 * i);
    return v;
}

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(T v) {
        Bytes(&v, sizeof v);
    }
};

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}

bool ParseRecordLine(const std::string& line, Record& r) {
    std::istringstream in(line);
    char kind = 0;
    if (!(in >> r.tick >> kind)) return false;
    r.kind = Record::Kind(kind);
    switch (r.kind) {
        case Record::Kind::Input: {
            int type = 0, key = 0;
            if (!(in >> type >> r.event.position.x >> r.event.position.y >> key >> r.event.axis >> r.event.value)) return false;
            if (type < 0 || type > int(InputEvent::Type::GamepadAxis) || key < 0 || key >= int(Key::Count)) return false;
            r.event.type = InputEvent::Type(type);
            r.event.key = Key(key);
            return true;
        }
        case Record::Kind::RealStep: return bool(in >> r.value);
        case Record::Kind::Checksum: return bool(in >> std::hex >> r.parts[0] >> r.parts[1] >> r.parts[2] >> r.parts[3]);
        case Record::Kind::Summary: return bool(in >> r.value >> r.level);
        case Record::Kind::Action:
            std::getline(in, r.text);
            if (!r.text.empty() && r.text[0] == ' ') r.text.erase(0, 1);
            return !r.text.empty();
    }
    return false;
}

void CloseFile() {
    if (g.file) std::fclose(g.file);
    g.file = nullptr;
}

bool Append(const std::string& block) {
    if (!g.file) return false;
    if (std::fwrite(block.data(), 1, block.size(), g.file) != block.size() || std::fflush(g.file) != 0) {
        Log::Warning("run journal: cannot write " + Path());
        return false;
    }
    ::fsync(fileno(g.file));
    g.bytes += block.size();
    return true;
}

void ShowPauseScreen() {
    if (GameConfig::IsPause) return;  // a level-up choice is already a paused screen
    UIManager::ShowUI(UIManager::PauseUI, UIManager::UI, {});
    GameConfig::IsPause = true;
}
}  // namespace

std::string EncodeBlock(const std::string& payload) {
    std::string out;
    PutU32(out, kBlockMagic);
    PutU32(out, uint32_t(payload.size()));
    PutU32(out, Crc32(payload));
    out += payload;
    return out;
}

std::string EncodeRecords(const std::vector<Record>& records) {
    std::string out;
    for (const Record& r : records) {
        out += std::to_string(r.tick) + " " + char(r.kind);
        switch (r.kind) {
            case Record::Kind::Input:
                out += " " + std::to_string(int(r.event.type)) + " " + Num(r.event.position.x) + " " +
                       Num(r.event.position.y) + " " + std::to_string(int(r.event.key)) + " " +
                       std::to_string(r.event.axis) + " " + Num(r.event.value);
                break;
            case Record::Kind::RealStep: out += " " + Num(r.value); break;
            case Record::Kind::Checksum: {
                char buf[48];
                std::snprintf(buf, sizeof buf, " %x %x %x %x", r.parts[0], r.parts[1], r.parts[2], r.parts[3]);
                out += buf;
                break;
            }
            case Record::Kind::Summary: out += " " + Num(r.value) + " " + std::to_string(r.level); break;
            case Record::Kind::Action: out += " " + r.text; break;
        }
        out += "\n";
    }
    return out;
}

std::optional<Journal> ParseJournal(const std::string& bytes, std::string* error) {
    Journal j;
    size_t at = 0;
    bool haveHeader = false;
    while (at + 12 <= bytes.size()) {
        const uint32_t magic = GetU32(bytes, at), length = GetU32(bytes, at + 4), crc = GetU32(bytes, at + 8);
        if (magic != kBlockMagic || at + 12 + length > bytes.size()) break;
        std::string payload = bytes.substr(at + 12, length);
        if (Crc32(payload) != crc) break;
        if (!haveHeader) {
            auto h = Json::parse(payload, nullptr, false);
            if (h.is_discarded() || !h.is_object()) break;
            j.header = std::move(h);
            haveHeader = true;
        } else {
            std::vector<Record> block;
            std::istringstream lines(payload);
            std::string line;
            bool ok = true;
            while (ok && std::getline(lines, line)) {
                Record r;
                ok = ParseRecordLine(line, r);
                if (ok) block.push_back(std::move(r));
            }
            if (!ok) break;  // a whole block of nonsense is cut like a torn one
            for (Record& r : block) {
                if (r.kind == Record::Kind::Summary) {
                    j.ticks = r.tick;
                    j.seconds = r.value;
                    j.level = r.level;
                }
                j.records.push_back(std::move(r));
            }
        }
        at += 12 + length;
        j.validBytes = at;
    }
    if (!haveHeader) {
        if (error) *error = "no readable header";
        return std::nullopt;
    }
    j.tornTail = j.validBytes < bytes.size();
    // Records past the last summary belong to a tick the block did not finish.
    std::erase_if(j.records, [&](const Record& r) { return r.tick > j.ticks || (r.tick == j.ticks && r.kind != Record::Kind::Action); });
    return j;
}

std::optional<Journal> Read(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJournal(ss.str(), error);
}

std::string Path() { return DataManager::DataDir() + "/state.journal"; }

std::string ContentHash() {
    static std::string cached, cachedFor;
    if (!cached.empty() && cachedFor == BundleManager::archivePath) return cached;
    Fnv f;
    std::ifstream in(BundleManager::archivePath, std::ios::binary);
    char buf[1 << 16];
    while (in) {
        in.read(buf, sizeof buf);
        f.Bytes(buf, size_t(in.gcount()));
    }
    char out[24];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(f.h));
    cachedFor = BundleManager::archivePath;
    return cached = out;
}

std::array<uint32_t, 4> StateChecksums() {
    Fnv parts[4];
    uint32_t rng[4];
    Rng::Global().GetState(rng);
    parts[0].Bytes(rng, sizeof rng);
    if (GamePanel::ins) {
        const GameInfo& info = GamePanel::ins->gameInfo;
        parts[1].Add(info.Gametime);
        parts[1].Add(info.KilledNum);
        parts[1].Add(info.Gamelv);
    }
    if (EnemiesController::ins) parts[2].Add(EnemiesController::ins->enemyWave);
    if (Player::ins) {
        const Vec3 p = Player::ins->gameObject()->Position();
        parts[3].Add(p.x);
        parts[3].Add(p.y);
        parts[3].Add(Player::ins->playerInfo.HP);
        parts[3].Add(Player::Template().Exp);
        parts[3].Add(Player::ins->playerInfo.gold);
    }
    std::array<uint32_t, 4> out;
    for (int i = 0; i < 4; ++i) out[size_t(i)] = uint32_t(parts[i].h ^ (parts[i].h >> 32));
    return out;
}

uint64_t StateChecksum() {
    Fnv f;
    const auto parts = StateChecksums();
    f.Bytes(parts.data(), sizeof(uint32_t) * parts.size());
    return f.h;
}

void BeginTick() { g.tickStarted = true; }

namespace {
// A replayed run begins from the recorded start, whoever presses start: the saved record and the
// random source as they were.
bool RestoreStart(const Json& header) {
    const Json& saved = header["saved"];
    const Json& rng = header["rng"];
    if (!saved.is_object() || !rng.is_array() || rng.size() != 4) return false;
    std::vector<std::string> problems;
    DataManager::localData = LocalDataFromJson(nlohmann::json::parse(saved.dump()), &problems);
    uint32_t state[4];
    for (size_t i = 0; i < 4; ++i) state[i] = rng[i].get<uint32_t>();
    Rng::Global().SetState(state);
    return true;
}
}  // namespace

void BeginRun() {
    if (g.replaying) {
        if (g.replayHeader && !g.replayStarted) g.replayStarted = RestoreStart(*g.replayHeader);
        return;
    }
    EndRun();
    const LocalData& d = DataManager::localData;
    uint32_t rng[4];
    Rng::Global().GetState(rng);
    Json header{{"format", kFormat},
                {"content", ContentHash()},
                {"seed", Rng::Global().GetSeed()},
                {"rng", {rng[0], rng[1], rng[2], rng[3]}},
                {"role", d.roleid},
                {"talents", d.talentLevel},
                {"fps", int(std::lround(1.0 / Time::fixedTick))},
                {"bot", App::Options().bot},
                {"ads", App::Options().ads},
                {"startedInInput", g.tickStarted && !BattleBot::pressingStart},
                {"startedByBot", BattleBot::pressingStart},
                {"saved", Json::parse(DataManager::SerializeLocalData(), nullptr, false)}};
    std::error_code ec;
    fs::create_directories(DataManager::DataDir(), ec);
    g.file = std::fopen(Path().c_str(), "wb");
    if (!g.file) {
        Log::Warning("run journal: cannot create " + Path() + "; this run cannot be resumed");
        return;
    }
    g.bytes = 0;
    g.ticks = g.lastFlushTick = 0;
    g.realDt = Time::fixedTick;
    g.buffer.clear();
    g.screens = UIManager::ActiveScreens();
    g.recording = Append(EncodeBlock(header.dump()));
}

void EndRun() {
    if (g.replaying) return;
    const bool had = g.recording || g.file;
    g.recording = false;
    g.buffer.clear();
    CloseFile();
    std::error_code ec;
    if (had) fs::remove(Path(), ec);
}

bool Recording() { return g.recording; }

void RecordAction(const std::string& line) {
    if (!g.recording || line.rfind("kill-now", 0) == 0) return;
    Record r;
    r.tick = g.ticks;
    r.kind = Record::Kind::Action;
    r.text = line;
    g.buffer.push_back(std::move(r));
}

void RecordTick(const std::vector<InputEvent>& events, float realDt) {
    if (!g.recording) return;
    for (size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        // Quitting and the window mode are not part of the run.
        if (e.type == InputEvent::Type::Quit || e.key == Key::F11) continue;
        // A move only sets the position, so one followed by another pointer event in the tick is lost anyway.
        const bool superseded = i + 1 < events.size() && events[i + 1].type != InputEvent::Type::KeyDown &&
                                events[i + 1].type != InputEvent::Type::KeyUp && events[i + 1].type != InputEvent::Type::GamepadAxis &&
                                events[i + 1].type != InputEvent::Type::Quit;
        if (e.type == InputEvent::Type::PointerMove && superseded) continue;
        Record r;
        r.tick = g.ticks;
        r.event = e;
        g.buffer.push_back(r);
    }
    if (realDt != g.realDt) {
        g.realDt = realDt;
        Record r;
        r.tick = g.ticks;
        r.kind = Record::Kind::RealStep;
        r.value = realDt;
        g.buffer.push_back(r);
    }
}

void AfterTick() {
    g.tickStarted = false;
    if (!g.recording) return;
    ++g.ticks;
    if (g.ticks % kChecksumEvery == 0) {
        Record r;
        r.tick = g.ticks - 1;
        r.kind = Record::Kind::Checksum;
        r.parts = StateChecksums();
        g.buffer.push_back(r);
    }
    std::vector<std::string> screens = UIManager::ActiveScreens();
    const bool screenChanged = screens != g.screens;
    g.screens = std::move(screens);
    if (screenChanged || double(g.ticks - g.lastFlushTick) * Time::fixedTick >= kFlushSeconds) Flush();
}

void Flush() {
    if (!g.recording || g.ticks == g.lastFlushTick) return;
    Record s;
    s.tick = g.ticks;
    s.kind = Record::Kind::Summary;
    s.value = GamePanel::ins ? GamePanel::ins->gameInfo.Gametime : 0;
    s.level = GamePanel::ins ? GamePanel::ins->gameInfo.Gamelv : 1;
    g.buffer.push_back(s);
    if (Append(EncodeBlock(EncodeRecords(g.buffer)))) g.lastFlushTick = g.ticks;
    g.buffer.clear();
}

namespace {
void MoveAside(const std::string& reason) {
    CloseFile();
    g.recording = false;
    const std::string aside = Path() + ".rejected";
    std::error_code ec;
    fs::rename(Path(), aside, ec);
    Log::Warning("run journal kept aside as " + aside + ": " + reason);
}

void TellPlayer() { UIManager::ShowFloatTextUI("上局无法恢复 / Run not restored"); }
}  // namespace

void SetAside(const std::string& reason) {
    MoveAside(reason);
    TellPlayer();
}

Offer CheckPending() {
    Offer offer;
    if (g.recording || g.replaying) return offer;
    std::error_code ec;
    if (!fs::exists(Path(), ec)) return offer;
    std::string error;
    auto j = Read(Path(), &error);
    if (!j) {
        SetAside(error);
        return offer;
    }
    if (j->header.value("format", 0) != kFormat) {
        SetAside("written by another version of the journal");
        return offer;
    }
    if (j->header.value("content", std::string()) != ContentHash()) {
        SetAside("recorded with other game content");
        return offer;
    }
    if (j->header.value("fps", 0) != int(std::lround(1.0 / Time::fixedTick))) {
        SetAside("recorded at another tick rate");
        return offer;
    }
    if (j->header.value("bot", false) != App::Options().bot || j->header.value("ads", std::string()) != App::Options().ads) {
        SetAside("recorded with other player or ad options");
        return offer;
    }
    if (j->ticks == 0) {
        fs::remove(Path(), ec);  // killed before its first flush: nothing to give back
        return offer;
    }
    offer.present = true;
    offer.seconds = j->seconds;
    offer.level = j->level;
    return offer;
}

bool Resume(const ReplayHost& host, std::string* error) {
    resumeRequested = false;
    std::string why;
    auto j = Read(Path(), &why);
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        SetAside(reason);
        return false;
    };
    if (!j) return fail(why);
    const LocalData before = DataManager::localData;
    if (!j->header["saved"].is_object() || !j->header["rng"].is_array()) return fail("header lacks the saved record or random state");

    std::map<int64_t, std::vector<const Record*>> byTick;
    for (const Record& r : j->records) byTick[r.tick].push_back(&r);
    const bool startedInInput = j->header.value("startedInInput", false);

    g.replaying = true;
    g.replayHeader = &j->header;
    g.replayStarted = false;
    // A run the bot started began inside its update: the replay's first tick starts it there too.
    if (j->header.value("startedByBot", false)) BattleBot::replayStart = true;
    else host.startRun();
    std::string failure;
    float realDt = Time::fixedTick;
    for (int64_t t = 0; t < j->ticks && failure.empty(); ++t) {
        std::vector<InputEvent> events;
        std::vector<const Record*> checks;
        if (auto it = byTick.find(t); it != byTick.end()) {
            for (const Record* r : it->second) {
                if (r->kind == Record::Kind::Action) {
                    std::string actionError;
                    if (r->text == kPauseAction) ShowPauseScreen();
                    else if (!host.action(r->text, &actionError))
                        failure = "tick " + std::to_string(t) + ": " + r->text + " failed: " + actionError;
                } else if (r->kind == Record::Kind::Input) events.push_back(r->event);
                else if (r->kind == Record::Kind::RealStep) realDt = r->value;
                else if (r->kind == Record::Kind::Checksum) checks.push_back(r);
            }
        }
        if (!failure.empty()) break;
        host.tick(events, realDt, !(t == 0 && startedInInput));
        if (!g.replayStarted) {
            failure = "the run did not start";
            break;
        }
        for (const Record* c : checks) {
            const auto now = StateChecksums();
            for (size_t i = 0; i < now.size() && failure.empty(); ++i)
                if (now[i] != c->parts[i]) failure = "replay diverged at tick " + std::to_string(t) + " (" + kPartNames[i] + ")";
        }
        if (host.progress && (t % 600 == 0 || t + 1 == j->ticks)) host.progress(t + 1, j->ticks);
    }
    g.replaying = false;
    g.replayHeader = nullptr;
    BattleBot::replayStart = false;
    if (!failure.empty()) {
        if (error) *error = failure;
        MoveAside(failure);  // first, so the start screen it returns to offers nothing
        BattleSetup::EndRun();
        for (const std::string& screen : UIManager::ActiveScreens())
            if (screen != UIManager::StartUI) UIManager::HideUI(screen);
        GameConfig::IsPause = false;
        DataManager::localData = before;
        DataManager::SaveData();
        TellPlayer();
        return false;
    }

    // Carry on writing the same journal after its last whole block.
    std::error_code ec;
    fs::resize_file(Path(), j->validBytes, ec);
    g.file = std::fopen(Path().c_str(), "ab");
    g.recording = g.file != nullptr;
    g.bytes = j->validBytes;
    g.ticks = g.lastFlushTick = j->ticks;
    g.realDt = realDt;
    g.buffer.clear();
    g.screens = UIManager::ActiveScreens();
    Log::Info("run resumed at tick " + std::to_string(j->ticks) + (j->tornTail ? " (a torn last block was cut)" : ""));
    RecordAction(kPauseAction);
    ShowPauseScreen();
    return true;
}

void Install() {
    Automation::AddStateField("journal", [] {
        // Relative to the data folder, so two runs of one seed give the same state.
        return Json{{"path", fs::path(Path()).filename().string()},
                    {"recording", g.recording},
                    {"ticks", g.ticks},
                    {"bytes", g.bytes},
                    {"lastFlushTick", g.lastFlushTick},
                    {"checksum", StateChecksum()}};
    });
    Automation::AddStateField("history", [] {
        KeyValueStore* store = KeyValueStore::Main();
        if (!store) return Json();
        float best = 0;
        Json bestByRole = Json::object();
        for (const std::string& row : store->Runs()) {
            auto r = Json::parse(row, nullptr, false);
            if (!r.is_object()) continue;
            const float seconds = r.value("seconds", 0.0f);
            const std::string role = std::to_string(r.value("role", 0));
            best = std::max(best, seconds);
            if (!bestByRole.contains(role) || bestByRole[role].get<float>() < seconds) bestByRole[role] = seconds;
        }
        auto last = store->Runs(1);
        return Json{{"rows", store->RunCount()},
                    {"best", best},
                    {"bestByRole", bestByRole},
                    {"last", last.empty() ? Json() : Json::parse(last[0], nullptr, false)}};
    });
    // Ends the process as a phone's system would: nothing saved, nothing flushed.
    Automation::AddCommand("kill-now", [](const std::string&, std::string*) -> bool { std::_Exit(App::kExitOk); });
}
}  // namespace RunJournal
