#include "app/DailyProof.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/RunJournal.h"
#include "battle/GamePanel.h"
#include "core/BundleManager.h"
#include "core/DataManager.h"
#include "core/RunModes.h"
#include "platform/Log.h"
#include "platform/Process.h"
#include "platform/Scene.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {
constexpr int kPollEvery = 30;  // frames

fs::path ScriptPath(const DailyResult& r) { return fs::path(DailyProof::Folder()) / (r.date + ".proof"); }
fs::path ReplayPath(const DailyResult& r) { return fs::path(DailyProof::Folder()) / r.replay; }

bool InBattle() {
    const auto screens = UIManager::ActiveScreens();
    return std::find(screens.begin(), screens.end(), UIManager::GamePanel) != screens.end();
}

std::string Verdict(int code) {
    if (code == 0) return "proven";
    // 1: the replay reached another end; 2: it could not be played (other checksums on the way).
    if (code == 1 || code == 2) return "refused";
    return "pending";
}

void Settle(DailyResult r, int code) {
    const std::string verdict = Verdict(code);
    if (verdict == "pending") return;
    // The kept best may have changed while the copy played: only the result it checked is settled.
    auto kept = DailyBest::Get(r.date);
    if (!kept || kept->replay != r.replay) return;
    kept->proof = verdict;
    DailyBest::Put(*kept);
    Log::Info("daily " + r.date + ": the replay " + (verdict == "proven" ? "proves" : "does not prove") + " the result");
}
}  // namespace

std::string DailyProof::Folder() { return (fs::path(DataManager::DataDir()) / "daily").string(); }

std::string DailyProof::ProofScript(const DailyResult& r) {
    return "key 4\n"
           "wait-until /replay/ended == true\n"
           "expect /replay/failure == \"\"\n"
           "expect /battle/KilledNum == " + std::to_string(r.kills) + "\n" +
           "expect /battle/Gamelv == " + std::to_string(r.level) + "\n" +
           "expect /battle/Gametime == " + nlohmann::json(r.seconds).dump() + "\n" +
           "expect /result/win == " + (r.won ? "true" : "false") + "\n" +
           "expect /journal/checksum == " + std::to_string(r.checksum) + "\n";
}

int DailyProof::Start(const DailyResult& r) {
    // The script is made from the stored claim each time: what is proven is what is kept.
    std::ofstream script(ScriptPath(r));
    script << ProofScript(r);
    script.close();
    if (!script) return -1;
    return Process::Spawn({Process::SelfPath(), "--headless", "--replay", ReplayPath(r).string(), "--script",
                           ScriptPath(r).string(), "--assets", BundleManager::archivePath},
                          ScriptPath(r).string() + ".log");
}

void DailyProof::OnDailyPaid(bool won) {
    const RunModes::Run& run = RunModes::Current();
    const GameInfo info = GamePanel::ins ? GamePanel::ins->gameInfo : GameInfo{};
    DailyResult r;
    r.date = run.daily.date;
    r.seconds = info.Gametime;
    r.kills = info.KilledNum;
    r.level = info.Gamelv;
    r.won = won;
    r.role = run.daily.role;
    r.tier = run.daily.tier;
    r.checksum = RunJournal::StateChecksum();
    if (auto best = DailyBest::Get(r.date); best && best->proof != "refused" && !DailyBest::Better(r, *best)) return;
    if (!RunJournal::Recording()) return;  // no replay, nothing to prove it by
    RunJournal::Flush();
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    r.replay = r.date + ".journal";
    const fs::path temp = ReplayPath(r).string() + ".tmp";
    fs::copy_file(RunJournal::Path(), temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, ReplayPath(r), ec);
    if (ec) {
        Log::Warning("daily " + r.date + ": cannot keep the replay in " + Folder());
        return;
    }
    r.proof = "pending";
    DailyBest::Put(r);
    // A copy still proving the previous best would settle a result no longer kept: let it go.
    if (ins && ins->date_ == r.date) ins->date_.clear();
}

std::string DailyProof::ProveNow(const DailyResult& r) {
    const int pid = Start(r);
    if (pid < 0) return "pending";
    const int code = Process::Wait(pid);
    Settle(r, code);
    return Verdict(code);
}

void DailyProof::Update() {
    if (++frames_ % kPollEvery != 0) return;
    if (pid_ >= 0) {
        const auto code = Process::Reap(pid_);
        if (!code) return;
        pid_ = -1;
        if (!date_.empty())
            if (auto r = DailyBest::Get(date_)) Settle(*r, *code);
        if (Verdict(*code) == "pending") tried_.insert(date_);
        date_.clear();
        return;
    }
    if (InBattle()) return;  // the player's frames come first
    for (const DailyResult& r : DailyBest::All()) {
        if (r.proof != "pending" || tried_.count(r.date)) continue;
        pid_ = Start(r);
        if (pid_ < 0) {
            tried_.insert(r.date);
            return;
        }
        date_ = r.date;
        return;
    }
}

void DailyProof::OnDestroy() {
    if (ins == this) ins = nullptr;
    // A copy still proving is left to finish on its own; the next launch proves that day again.
}

void DailyProof::Install() {
    Scene::Create("DailyProof")->AddComponent<DailyProof>();
    RunModes::onDailyPaid = OnDailyPaid;
}
