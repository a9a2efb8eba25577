#include "app/RunJournal.h"

#include "core/RunModes.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <chrono>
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
#include "core/Clock.h"
#include "core/DataManager.h"
#include "core/ShownText.h"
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
constexpr int64_t kChecksumEvery = 60;
constexpr double kFlushSeconds = 2.0;
const char* const kPauseAction = "resume-pause";

struct Recorder {
    bool recording = false;
    bool replaying = false;
    bool viewing = false;
    const Header* replayHeader = nullptr;  ///< while replaying: the start the run must begin from
    bool replayStarted = false;
    bool tickStarted = false;
    FILE* file = nullptr;
    int64_t ticks = 0;
    int64_t lastFlushTick = 0;
    uint64_t bytes = 0;
    float realDt = 0;  ///< the wall step in force: a record is written only when it changes
    std::vector<Record> buffer;
    std::vector<std::string> screens;
    std::string kept;  ///< the last replay kept, by file name
    std::string runId;
    uint64_t runSeed = 0;
} g;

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

std::string Incompatible(const Header& header) {
    if (header.fps != int(std::lround(1.0 / Time::fixedTick))) return "recorded at another tick rate";
    return "";
}

namespace {
// A replayed run begins from the recorded start, whoever presses start: the saved record and the
// random source as they were.
void RestoreStart(const Header& header) {
    g.runId = header.runId;
    g.runSeed = header.seed;
    DataManager::localData = header.saved;
    Rng::Global().SetState(header.rng.data());
    // Said before the run began, so no action of the run carries it.
    Player::scriptInvincible = header.invincible;
    RunModes::Current() = header.run;
}
// Unique across processes and launches: the wall clock, the process and a counter.
std::string NewRunId() {
    static uint32_t counter = 0;
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    char out[48];
    std::snprintf(out, sizeof out, "%llx-%x-%x", static_cast<unsigned long long>(now), unsigned(::getpid()), ++counter);
    return out;
}
}  // namespace

void BeginRun() {
    if (BattleBot::ins) BattleBot::ins->ForgetRun();
    if (g.replaying) {
        if (g.replayHeader && !g.replayStarted) {
            RestoreStart(*g.replayHeader);
            g.replayStarted = true;
        }
        return;
    }
    if (g.viewing) return;
    EndRun();
    const LocalData& d = DataManager::localData;
    uint32_t rng[4];
    Rng::Global().GetState(rng);
    // A run starts where the last one of the process left the player.
    const Vec3 position = Player::ins ? Player::ins->gameObject()->Position() : Vec3{};
    g.runId = NewRunId();
    g.runSeed = Rng::Global().GetSeed();
    Json header{{"format", kFormat},
                {"content", ContentHash()},
                {"seed", Rng::Global().GetSeed()},
                {"rng", {rng[0], rng[1], rng[2], rng[3]}},
                {"role", d.roleid},
                {"talents", d.talentLevel},
                {"fps", int(std::lround(1.0 / Time::fixedTick))},
                {"bot", App::Options().bot},
                {"botSkill", App::Options().botSkill},
                {"ads", App::Options().ads},
                {"startedInInput", g.tickStarted},
                {"invincible", Player::scriptInvincible},
                {"run", g.runId},
                {"position", {position.x, position.y}},
                {"mode", RunModes::Current().mode},
                {"tier", RunModes::Current().tier},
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
    if (const DailyChallenge& c = RunModes::Current().daily; !c.date.empty())
        header["daily"] = {{"date", c.date}, {"seed", c.seed}, {"role", c.role}, {"tier", c.tier}};
    g.recording = Append(EncodeBlock(header.dump()));
}

void EndRun() {
    if (g.replaying || g.viewing) return;
    const bool had = g.recording || g.file;
    g.recording = false;
    g.runId.clear();
    g.buffer.clear();
    CloseFile();
    std::error_code ec;
    if (had) fs::remove(Path(), ec);
}

bool Recording() { return g.recording; }
const std::string& RunId() { return g.runId; }
uint64_t RunSeed() { return g.runSeed; }

void SetViewing() {
    EndRun();
    g.viewing = true;
}

namespace {
struct Suspended {
    bool recording = false;
    std::string runId;
    uint64_t runSeed = 0;
} g_suspended;
}  // namespace

void SuspendForWatch() {
    Flush();
    g_suspended = {g.recording, g.runId, g.runSeed};
    g.recording = false;
}

void ResumeAfterWatch() {
    g.recording = g_suspended.recording && g.file;
    g.runId = g_suspended.runId;
    g.runSeed = g_suspended.runSeed;
    g.screens = UIManager::ActiveScreens();
}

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
// Names begin with the date, so they sort oldest first.
void PruneReplays(const fs::path& dir) {
    std::vector<fs::path> kept;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".journal") kept.push_back(e.path());
    std::sort(kept.begin(), kept.end());
    for (size_t i = 0; i + kReplaysKept < kept.size(); ++i) fs::remove(kept[i], ec);
}
}  // namespace

std::optional<std::string> KeepReplay() {
    if (!g.recording) return std::nullopt;
    Flush();
    const fs::path dir = fs::path(DataManager::DataDir()) / "replays";
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string stem = Clock::StampNow() + "-" + std::to_string(Rng::Global().GetSeed());
    fs::path file = dir / (stem + ".journal");
    for (int n = 2; fs::exists(file, ec); ++n) file = dir / (stem + "-" + std::to_string(n) + ".journal");
    // Through a temporary name, so a replay on disk is always whole.
    const fs::path temp = file.string() + ".tmp";
    fs::copy_file(Path(), temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        Log::Warning("run journal: cannot keep the replay " + file.string());
        return std::nullopt;
    }
    g.kept = file.filename().string();
    Log::Info("replay kept as " + file.string());
    PruneReplays(dir);
    return g.kept;
}

namespace {
// An earlier one set aside is never overwritten: the next free number follows.
std::string FreeAsideName() {
    std::string aside = Path() + ".rejected";
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n) aside = Path() + ".rejected-" + std::to_string(n);
    return aside;
}

void MoveAside(const std::string& reason) {
    CloseFile();
    g.recording = false;
    const std::string aside = FreeAsideName();
    std::error_code ec;
    fs::rename(Path(), aside, ec);
    if (ec) {
        Log::Warning("run journal: cannot set " + Path() + " aside (" + ec.message() + "): " + reason);
        return;
    }
    Log::Warning("run journal kept aside as " + aside + ": " + reason);
}

const ShownText kNotRestored{"上局无法恢复"};

void TellPlayer() { UIManager::ShowFloatTextUI(kNotRestored); }

// The journal on disk with its header read and checked against this build and its options.
std::optional<std::pair<Journal, Header>> ReadPending(std::string* why) {
    auto j = Read(Path(), why);
    if (!j) return std::nullopt;
    auto header = ReadHeader(j->header, ContentHash(), why);
    if (!header) return std::nullopt;
    std::string reason = Incompatible(*header);
    if (reason.empty() && (header->bot != App::Options().bot || header->ads != App::Options().ads ||
                           (header->bot && header->botSkill != App::Options().botSkill)))
        reason = "recorded with other player or ad options";
    if (!reason.empty()) {
        *why = reason;
        return std::nullopt;
    }
    return std::pair{std::move(*j), std::move(*header)};
}
}  // namespace

namespace {
// The history row that paid the run carries its identity, in the transaction that stored the gold.
bool AlreadyPaid(const std::string& run) {
    KeyValueStore* store = KeyValueStore::Main();
    if (run.empty() || !store) return false;
    for (const std::string& row : store->Runs()) {
        auto r = Json::parse(row, nullptr, false);
        if (r.is_object() && r.contains("journal") && r["journal"] == run) return true;
    }
    return false;
}

// The record after a resume: the newest saved one (gold paid, talents bought since the run began
// stay), with what the run itself counts as the replay counted it.
LocalData Newest(const LocalData& saved, const LocalData& replayed) {
    LocalData out = saved;
    out.playerInfo = replayed.playerInfo;  // the run's own player, never stored
    out.s_killEnemyCount = std::max(saved.s_killEnemyCount, replayed.s_killEnemyCount);
    out.s_recoveryHpCount = std::max(saved.s_recoveryHpCount, replayed.s_recoveryHpCount);
    out.s_destoryPropCount = std::max(saved.s_destoryPropCount, replayed.s_destoryPropCount);
    out.isGuidedLevelUp = saved.isGuidedLevelUp || replayed.isGuidedLevelUp;
    out.isguide = saved.isguide && replayed.isguide;
    out.isFirstGame = saved.isFirstGame && replayed.isFirstGame;
    return out;
}
}  // namespace

void SetAside(const std::string& reason) {
    MoveAside(reason);
    TellPlayer();
}

Offer CheckPending() {
    Offer offer;
    if (g.recording || g.replaying || g.viewing) return offer;
    std::error_code ec;
    if (!fs::exists(Path(), ec)) return offer;
    std::string why;
    auto pending = ReadPending(&why);
    if (!pending) {
        SetAside(why);
        return offer;
    }
    const Journal& j = pending->first;
    if (AlreadyPaid(pending->second.runId)) {
        MoveAside("its run was already paid");  // killed between the payment and the journal's removal
        return offer;
    }
    if (j.ticks == 0) {
        fs::remove(Path(), ec);  // killed before its first flush: nothing to give back
        return offer;
    }
    offer.present = true;
    offer.seconds = j.seconds;
    offer.level = j.level;
    return offer;
}

Playback::Playback(Journal journal, Header header) : journal_(std::move(journal)), header_(std::move(header)) {
    // A hostile file may list ticks out of order; ours never do, and the order within a tick stays.
    std::stable_sort(journal_.records.begin(), journal_.records.end(),
                     [](const Record& a, const Record& b) { return a.tick < b.tick; });
    journal_.ticks = std::max<int64_t>(0, journal_.ticks);
    realDt_ = Time::fixedTick;
}

Playback::~Playback() { Finish(); }

void Playback::Finish() {
    if (!begun_) return;
    begun_ = false;
    g.replaying = RunRecord::replaying = false;
    g.replayHeader = nullptr;
}

void Playback::Begin(const ReplayHost& host) {
    begun_ = true;
    g.replaying = RunRecord::replaying = true;
    g.replayHeader = &header_;
    g.replayStarted = false;
    next_ = 0;
    while (next_ < journal_.records.size() && journal_.records[next_].tick < 0) ++next_;
    host.startRun();
    if (Player::ins) Player::ins->gameObject()->SetPosition(header_.position);
}

bool Playback::Step(const ReplayHost& host) {
    if (Done()) return false;
    const int64_t t = tick_;
    std::vector<InputEvent> events;
    std::vector<const Record*> checks;
    auto fail = [&](const std::string& why) {
        error_ = "tick " + std::to_string(t) + ": " + why;
        return false;
    };
    for (; next_ < journal_.records.size() && journal_.records[next_].tick == t; ++next_) {
        const Record& r = journal_.records[next_];
        std::string actionError;
        switch (r.kind) {
            case Record::Kind::Action:
                if (r.text == kPauseAction) ShowPauseScreen();
                else if (!host.action(r.text, &actionError)) return fail(r.text + " failed: " + actionError);
                break;
            case Record::Kind::Input: events.push_back(r.event); break;
            case Record::Kind::RealStep: realDt_ = r.value; break;
            case Record::Kind::Checksum: checks.push_back(&r); break;
            case Record::Kind::Summary: break;
        }
    }
    // Every second of play carries the state's checksum: one without is not a journal we wrote.
    if ((t + 1) % kChecksumEvery == 0 && checks.empty()) return fail("the journal has no checksum here");
    host.tick(events, realDt_, !(t == 0 && header_.startedInInput));
    if (!g.replayStarted) return fail("the run did not start");
    for (const Record* c : checks) {
        const auto now = StateChecksums();
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] != c->parts[i]) {
                error_ = "replay diverged at tick " + std::to_string(t) + " (" + kPartNames[i] + ")";
                return false;
            }
    }
    ++tick_;
    return !Done();
}

bool Resume(const ReplayHost& host, std::string* error) {
    resumeRequested = false;
    std::string why;
    auto pending = ReadPending(&why);
    if (!pending || AlreadyPaid(pending->second.runId)) {
        if (pending) why = "its run was already paid";
        if (error) *error = why;
        SetAside(why);
        return false;
    }
    const LocalData before = DataManager::localData;
    Playback playback(std::move(pending->first), std::move(pending->second));
    const int64_t total = playback.Source().ticks;
    playback.Begin(host);
    Time::fastForward = true;  // behind the progress bar nothing is seen or heard
    bool stopped = false;
    while (playback.Step(host)) {
        if (host.progress && playback.Tick() % 600 == 0) host.progress(playback.Tick(), total);
        // A signal ends the process within a frame; the journal stays as it was, to resume later.
        if ((stopped = App::StopRequested())) break;
    }
    Time::fastForward = false;
    if (stopped) {
        playback.Finish();
        g.recording = false;
        DataManager::localData = before;
        if (error) *error = "stopped by a signal";
        Log::Info("resume stopped by a signal at tick " + std::to_string(playback.Tick()) + "; the journal is kept");
        return false;
    }
    if (host.progress && playback.Error().empty()) host.progress(total, total);
    playback.Finish();
    if (!playback.Error().empty()) {
        const std::string failure = playback.Error();
        if (error) *error = failure;
        MoveAside(failure);  // first, so the start screen it returns to offers nothing
        BattleSetup::EndRun();
        for (const std::string& screen : UIManager::ActiveScreens())
            if (screen != UIManager::StartUI) UIManager::HideUI(screen);
        // Gone at once, not closing over the start screen: the next run builds them anew.
        UIManager::DestroyUI(UIManager::GameUI);
        UIManager::DestroyUI(UIManager::GamePanel);
        GameConfig::IsPause = false;
        DataManager::localData = before;
        DataManager::SaveData();
        TellPlayer();
        return false;
    }

    DataManager::localData = Newest(before, DataManager::localData);
    // Carry on writing the same journal after its last whole block.
    const Journal& j = playback.Source();
    std::error_code ec;
    // The run goes on from its last good block; the damaged rest is kept, never cut away unseen.
    if (!j.damage.empty()) {
        const std::string copy = FreeAsideName();
        fs::copy_file(Path(), copy, ec);
        Log::Warning("run journal: " + j.damage + " after tick " + std::to_string(j.ticks) + "; the whole file is kept as " + copy);
    }
    fs::resize_file(Path(), j.validBytes, ec);
    g.file = std::fopen(Path().c_str(), "ab");
    g.recording = g.file != nullptr;
    g.bytes = j.validBytes;
    g.ticks = g.lastFlushTick = j.ticks;
    g.realDt = playback.RealDt();
    g.buffer.clear();
    g.screens = UIManager::ActiveScreens();
    Log::Info("run resumed at tick " + std::to_string(j.ticks) + (j.tornTail ? " (a torn last block was cut)" : ""));
    RecordAction(kPauseAction);
    ShowPauseScreen();
    return true;
}

namespace {
// The screens reach the journal through this, installed as the program starts: a screen in a test
// finds the same journal the game has.
const bool kScreensReachTheJournal = (RunRecord::Install({BeginRun, EndRun, Recording, [] { return RunId(); },
                                                          RunSeed, KeepReplay, CheckPending}),
                                      true);
}  // namespace

void Install() {
    Automation::AddStateField("journal", [] {
        // Relative to the data folder, so two runs of one seed give the same state.
        return Json{{"path", fs::path(Path()).filename().string()},
                    {"recording", g.recording},
                    {"ticks", g.ticks},
                    {"bytes", g.bytes},
                    {"lastFlushTick", g.lastFlushTick},
                    {"kept", g.kept},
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
