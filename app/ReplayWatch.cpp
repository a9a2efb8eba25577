#include "app/ReplayWatch.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <unistd.h>

#include "app/App.h"
#include "app/Automation.h"
#include "app/ReplayViewer.h"
#include "battle/Player.h"
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "core/RunModes.h"
#include "core/Settings.h"
#include "core/ShownText.h"
#include "platform/Audio.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Rng.h"
#include "platform/TextLocale.h"
#include "platform/Time.h"
#include "services/AchievementController.h"
#include "services/AudioManager.h"
#include "services/DailyTaskController.h"
#include "ui/ResultUI.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {
const ShownText kWatchSpeed{"回放 {0}× · 轻触返回"};
const ShownText kWatchPaused{"回放暂停 · 轻触返回"};
const ShownText kCannotPlay{"录像无法播放"};
ReplayWatch* g_active = nullptr;

void HideEveryScreen() {
    for (const std::string& screen : UIManager::ActiveScreens()) UIManager::HideUI(screen);
}
}  // namespace

/// Everything of the player's game a replay would change, as the watch found it.
struct ReplayWatch::Kept {
    LocalData record;
    KeyValueStore* store = nullptr;
    std::unique_ptr<KeyValueStore> scratchStore;
    std::string dataDir;
    fs::path scratchDir;
    uint32_t rng[4] = {};
    RunModes::Run run;
    bool invincible = false;
    bool isPause = false;
    bool controllable = true;
    float timeScale = 1;
    bool backToStart = false;
    std::vector<Data_AchievementInfo> achievements, pendingAchievements;
    std::map<int, int> runKills;
    std::vector<Data_DailyTaskInfo> dailyTasks;
    std::map<int, Data_DailyTaskInfo> dailyById;
    std::vector<std::pair<int, std::vector<Data_DailyTaskInfo>>> dailyGroups;
    int lastRollOverGold = 0;
    std::string music;
    bool ownRun = false;
    ResultUI::Shown result;
    bool givenBack = false;
};

ReplayWatch::ReplayWatch(std::unique_ptr<RunJournal::Playback> playback, RunRecord::WatchRequest request)
    : playback_(std::move(playback)), request_(std::move(request)) {}

ReplayWatch::~ReplayWatch() {
    // The process leaves in the middle of a watch: the player's game is put back before it is saved;
    // the run on show resumes from its journal, which the watch never wrote.
    if (kept_ && !kept_->givenBack) {
        playback_->Finish();
        GiveBack();
        RunJournal::ResumeAfterWatch();
    }
    if (g_active == this) g_active = nullptr;
    RunRecord::watching = false;
}

std::unique_ptr<ReplayWatch> ReplayWatch::Start(const RunRecord::WatchRequest& request, const RunJournal::ReplayHost& host,
                                                std::string* why) {
    const bool ownRun = request.file.empty();
    if (ownRun && !RunRecord::Recording()) {
        *why = "the run keeps no journal";
        return nullptr;
    }
    // Nothing is journalled meanwhile, and the replayed run's identity is not the player's.
    RunJournal::SuspendForWatch();
    auto refuse = [&]() -> std::unique_ptr<ReplayWatch> {
        RunJournal::ResumeAfterWatch();
        return nullptr;
    };
    auto journal = RunJournal::Read(ownRun ? RunJournal::Path() : request.file, why);
    if (!journal) return refuse();
    auto header = RunJournal::ReadHeader(journal->header, RunJournal::ContentHash(), why);
    if (!header) return refuse();
    if (std::string reason = RunJournal::Incompatible(*header); !reason.empty()) {
        *why = reason;
        return refuse();
    }
    const AppOptions& opt = App::Options();
    if (header->bot != opt.bot || header->ads != opt.ads || (header->bot && header->botSkill != opt.botSkill)) {
        *why = "recorded with other player or ad options";
        return refuse();
    }
    if (journal->ticks == 0) {
        *why = "it holds no ticks";
        return refuse();
    }
    const int64_t ticks = journal->ticks;
    auto watch = std::unique_ptr<ReplayWatch>(
        new ReplayWatch(std::make_unique<RunJournal::Playback>(std::move(*journal), std::move(*header)), request));
    watch->fromTick_ = request.lastSeconds > 0 ? std::max<int64_t>(0, ticks - std::llround(request.lastSeconds / Time::fixedTick)) : 0;
    watch->TakeOver();
    // The run begins as it did: from the start screen, nothing else on show.
    HideEveryScreen();
    UIManager::isBackStartUIWithGameUI = false;
    UIManager::ShowUI(UIManager::StartUI, UIManager::UI, {});
    for (const std::string& screen : UIManager::ActiveScreens())
        if (screen != UIManager::StartUI) UIManager::HideUI(screen);
    watch->playback_->Begin(host);
    watch->FastForward(host, watch->fromTick_);
    g_active = watch.get();
    Log::Info("watching from tick " + std::to_string(watch->fromTick_) + " of " + std::to_string(ticks));
    return watch;
}

void ReplayWatch::TakeOver() {
    kept_ = std::make_unique<Kept>();
    Kept& k = *kept_;
    k.ownRun = request_.file.empty();
    k.record = DataManager::localData;
    k.store = KeyValueStore::Main();
    k.dataDir = DataManager::DataDir();
    Rng::Global().GetState(k.rng);
    k.run = RunModes::Current();
    k.invincible = Player::scriptInvincible;
    k.isPause = GameConfig::IsPause;
    k.controllable = GameConfig::Controllable;
    k.timeScale = Time::timeScale;
    k.backToStart = UIManager::isBackStartUIWithGameUI;
    k.achievements = AchievementController::achievementInfoList;
    k.pendingAchievements = AchievementController::tempAchievementInfoList;
    k.runKills = AchievementController::tempEnemyIdAndKillCount;
    k.dailyTasks = DailyTaskController::dailyTaskInfoList;
    k.dailyById = DailyTaskController::idAndDailyTaskInfoDic;
    k.dailyGroups = DailyTaskController::groupAndDailyTaskListDic;
    k.lastRollOverGold = DailyTaskController::lastRollOverGold;
    k.music = AudioManager::Output() ? AudioManager::Output()->CurrentMusic() : std::string();
    if (k.ownRun && ResultUI::ins) k.result = ResultUI::ins->KeepShown();

    // The replay's own record, store and folder: whatever it saves or writes lands there.
    k.scratchStore = KeyValueStore::InMemory();
    if (k.scratchStore) k.scratchStore->Set(Settings::kSaveKey, playback_->Start().savedJson.dump());
    KeyValueStore::SetMain(k.scratchStore.get());
    k.scratchDir = fs::temp_directory_path() / ("verdant-watch-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(k.scratchDir, ec);
    DataManager::SetDataDir(k.scratchDir.string());
    RunRecord::watching = true;
}

void ReplayWatch::GiveBack() {
    Kept& k = *kept_;
    k.givenBack = true;
    // The player of the battle world now standing stays: the record's own is never stored, and the
    // one kept would name weapons of a world the replay took down.
    LocalData record = k.record;
    record.playerInfo = DataManager::localData.playerInfo;
    DataManager::localData = record;
    KeyValueStore::SetMain(k.store);
    DataManager::SetDataDir(k.dataDir);
    std::error_code ec;
    fs::remove_all(k.scratchDir, ec);
    RunModes::Current() = k.run;
    Player::scriptInvincible = k.invincible;
    UIManager::isBackStartUIWithGameUI = k.backToStart;
    AchievementController::achievementInfoList = k.achievements;
    AchievementController::tempAchievementInfoList = k.pendingAchievements;
    AchievementController::tempEnemyIdAndKillCount = k.runKills;
    DailyTaskController::dailyTaskInfoList = k.dailyTasks;
    DailyTaskController::idAndDailyTaskInfoDic = k.dailyById;
    DailyTaskController::groupAndDailyTaskListDic = k.dailyGroups;
    DailyTaskController::lastRollOverGold = k.lastRollOverGold;
    RunRecord::watching = false;
    RunRecord::watchRequested.reset();  // the replayed run may have pressed its own watch button
}

// A kept replay leaves its battle hidden, as any run over does (the next run builds a world of its
// own), and the menus come back as they were.
void ReplayWatch::ClearReplayedRun() {
    HideEveryScreen();
    Kept& k = *kept_;
    Rng::Global().SetState(k.rng);
    GameConfig::IsPause = k.isPause;
    GameConfig::Controllable = k.controllable;
    Time::timeScale = k.timeScale;
}

void ReplayWatch::FastForward(const RunJournal::ReplayHost& host, int64_t tick) {
    Time::fastForward = true;
    const int64_t total = std::min(tick, playback_->Source().ticks);
    while (playback_->Tick() < tick && playback_->Step(host)) {
        if (host.progress && playback_->Tick() % 600 == 0) host.progress(playback_->Tick(), total);
        if (App::StopRequested()) break;
    }
    Time::fastForward = false;
}

void ReplayWatch::Frame(const std::vector<InputEvent>& input, const RunJournal::ReplayHost& host) {
    for (const InputEvent& e : input) {
        if (e.type == InputEvent::Type::PointerDown) stopped_ = true;
        if (e.type != InputEvent::Type::KeyDown) continue;
        if (e.key == Key::Escape) stopped_ = true;
        else if (e.key == Key::Space) paused_ = !paused_;
        else if (e.key == Key::Num1) speed_ = 1;
        else if (e.key == Key::Num2) speed_ = 2;
        else if (e.key == Key::Num4) speed_ = 4;
    }
    if (stopped_ || paused_ || playback_->Done()) return;
    for (int i = 0; i < speed_ && playback_->Step(host); ++i) {
    }
}

void ReplayWatch::Finish(const RunJournal::ReplayHost& host) {
    Kept& k = *kept_;
    if (k.ownRun) {
        // Played on to where the run stood: its world, random source and screens are its own again,
        // exactly as a resume would rebuild them.
        if (playback_->Error().empty()) FastForward(host, playback_->Source().ticks);
        // The process is ending: the destructor gives the player's record back, and the run
        // resumes from its journal next time.
        if (App::StopRequested()) return;
        const bool restored = playback_->Error().empty() && playback_->Done();
        if (!restored) failure_ = playback_->Error().empty() ? "stopped" : playback_->Error();
        playback_->Finish();
        if (!restored) ClearReplayedRun();
        GiveBack();
        RunJournal::ResumeAfterWatch();
        if (!restored) Log::Warning("replay: the run could not be played back to its result (" + failure_ + "); it is paid as shown");
        if (ResultUI::ins) ResultUI::ins->AfterWatch(k.result, restored);
    } else {
        playback_->Finish();
        ClearReplayedRun();
        GiveBack();
        RunJournal::ResumeAfterWatch();
        // Back to the menu it was watched from; a notice that was open there is not shown again.
        UIManager::ShowUI(request_.returnTo.empty() ? UIManager::StartUI : request_.returnTo, UIManager::UI, {});
        if (!playback_->Error().empty()) {
            Log::Warning("replay: " + request_.file + " stopped: " + playback_->Error());
            UIManager::ShowFloatTextUI(kCannotPlay);
        }
        if (AudioManager::ins) AudioManager::ins->PlayBGM(AudioManager::main_bg, true, 1);
        return;
    }
    if (AudioManager::ins && k.music.empty()) AudioManager::ins->StopBGM();
}

void ReplayWatch::DrawLabel(Renderer& renderer) const {
    const std::string text = TextLocale::Shown(paused_ ? std::string(kWatchPaused) : kWatchSpeed.With({std::to_string(speed_)}));
    // Along the bottom edge, clear of the HUD's counters; nothing under it can be pressed meanwhile.
    ReplayViewer::DrawPlate(renderer, text, RectF{kDesignWidth / 2 - 360, kDesignHeight - 100, 720, 72}, 38, 150);
}

void ReplayWatch::AddStateField() {
    Automation::AddStateField("watch", [] {
        const ReplayWatch* w = g_active;
        if (!w) return Automation::Json();
        return Automation::Json{{"own", w->request_.file.empty()},
                                {"file", fs::path(w->request_.file).filename().string()},
                                {"from", w->fromTick_},
                                {"tick", w->playback_->Tick()},
                                {"ticks", w->playback_->Source().ticks},
                                {"speed", w->speed_},
                                {"paused", w->paused_},
                                {"failure", w->playback_->Error()}};
    });
}
