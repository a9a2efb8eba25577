#include "app/App.h"

#include <cmath>
#include <chrono>
#include <csignal>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/Automation.h"
#include "core/RunModes.h"
#include "core/BundleManager.h"
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "core/GameMain.h"
#include "app/GameScene.h"
#include "app/LayoutCheck.h"
#include "app/ReplayViewer.h"
#include "app/ReplayWatch.h"
#include "app/RunJournal.h"
#include "core/Settings.h"
#include "core/ShownText.h"
#include "core/ValidateAssets.h"
#include "host/HostBridge.h"
#include "platform/Audio.h"
#include "platform/GameInput.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Rng.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/WebPage.h"
#include "platform/WorldRender.h"
#include "services/AudioManager.h"
#include "ui/GameUI.h"
#include "ui/StartUI.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace App {
namespace {
volatile std::sig_atomic_t g_stopSignal = 0;
const ShownText kCannotWatch{"录像无法播放"};

// The first signal asks the loop to save and leave at the end of the tick; a second one means
// whoever sent it will not wait, so the process goes at once.
extern "C" void OnStopSignal(int signal) {
    if (g_stopSignal != 0) _exit(128 + signal);
    g_stopSignal = signal;
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
    }
    return "a signal";
}

uint64_t ClockSeed() {
    return uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^ uint64_t(getpid());
}

// Everything the loop needs between ticks.
struct Runner {
    AppOptions opt;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<KeyValueStore> store;
    std::vector<InputEvent> pending;
    Automation::Script script;
    bool hasScript = false;
    int64_t ticksToRun = 0;
    bool contentChecked = false;
    /// Set under --replay: the loop plays the journal in place of a game.
    std::unique_ptr<ReplayViewer> viewer;
    ReplayViewer::Host viewerHost;
    /// A replay watched inside the game (from the result or the history): the loop plays it in
    /// place of the game's ticks.
    std::unique_ptr<ReplayWatch> watch;
    RunJournal::ReplayHost watchHost;
    bool resuming = false;

    void RenderFrame() {
        Camera* cam = Camera::main();
        renderer->BeginFrame(cam ? cam->background : Color::Hex(0x20301c));
        GameScene::Draw(*renderer);
        if (viewer) viewer->DrawLabel(*renderer);
        if (watch) watch->DrawLabel(*renderer);
        renderer->Present();
    }

    bool Screenshot(const std::string& path) {
        RenderFrame();
        return renderer->SaveScreenshot(path);
    }

    void Tick(float dt, float realDt, bool firstOfDisplayFrame, float displayDelta, bool handleInput = true) {
        Time::firstTickOfDisplayFrame = firstOfDisplayFrame;
        Time::displayFrameDelta = displayDelta;
        RunJournal::BeginTick();
        GameInput::BeginTick();
        std::vector<InputEvent> events;
        events.swap(pending);
        for (auto& e : events) {
            if (e.type == InputEvent::Type::KeyDown && e.key == Key::F11) renderer->ToggleFullscreen();
            GameInput::Apply(e);
        }
        if (handleInput) GameScene::HandleInput();
        RunJournal::RecordTick(events, realDt);
        Scene::Tick(dt, realDt);
        RunJournal::AfterTick();
        if (RunJournal::resumeRequested) Resume();
        else if (RunRecord::watchRequested && !RunRecord::watching && !resuming && !viewer) StartWatch();
    }

    // What a journal's playback needs: ticks with the recorded input, and the recorded script lines.
    RunJournal::ReplayHost PlaybackHost() {
        RunJournal::ReplayHost host;
        host.tick = [this](const std::vector<InputEvent>& events, float realDt, bool handleInput) {
            pending = events;
            Tick(Time::fixedTick, realDt, true, realDt, handleInput);
        };
        host.action = [this](const std::string& line, std::string* error) {
            Automation::Script one;
            one.LoadText(line);
            Automation::Host h;
            h.tickSeconds = Time::fixedTick;
            h.queueInput = [this](const InputEvent& e) { pending.push_back(e); };
            h.screenshot = [](const std::string&) { return false; };
            if (one.Next(h).kind != Automation::Step::Kind::Failed) return true;
            *error = one.Error();
            return false;
        };
        host.startRun = [] {
            if (StartUI::onStartRun) StartUI::onStartRun();
        };
        return host;
    }

    // A bar over the last picture while a journal plays at once.
    std::function<void(int64_t, int64_t)> ProgressBar() {
        return [this](int64_t done, int64_t total) {
            if (opt.headless) return;
            Camera* cam = Camera::main();
            renderer->BeginFrame(cam ? cam->background : Color::Hex(0x20301c));
            GameScene::Draw(*renderer);
            renderer->DrawRect({140, 900, 800, 60}, Color::Hex(0x1a2414));
            renderer->DrawRect({150, 910, 780.0f * float(done) / float(std::max<int64_t>(1, total)), 40}, Color::Hex(0x8fd14f));
            renderer->Present();
        };
    }

    // Plays the journal of a killed run back behind a progress bar, then hands it over paused.
    void Resume() {
        RunJournal::ReplayHost host = PlaybackHost();
        host.progress = ProgressBar();
        std::string error;
        resuming = true;
        const bool resumed = RunJournal::Resume(host, &error);
        resuming = false;
        RunRecord::watchRequested.reset();  // a watch the replayed run asked for was watched then
        if (resumed || StopRequested()) return;
        std::cerr << "verdant: the run could not be restored: " << error << "\n";
        if (StartUI::ins) StartUI::ins->UpdateResumeBtn();
    }

    // One displayed frame of the replay viewer; no input reaches the run but the journal's own.
    void ViewerFrame() {
        std::vector<InputEvent> input;
        input.swap(pending);
        if (!viewerHost.idleTick) {  // made once: the loop calls this every frame
            viewerHost.idleTick = [this] { Tick(Time::fixedTick, Time::fixedTick, true, Time::fixedTick); };
            viewerHost.toggleFullscreen = [this] { renderer->ToggleFullscreen(); };
            viewerHost.playback = PlaybackHost();
        }
        viewer->Frame(input, viewerHost);
    }

    // Asked for by a screen during the tick just run; it starts between ticks, as a resume does.
    void StartWatch() {
        const RunRecord::WatchRequest request = *RunRecord::watchRequested;
        RunRecord::watchRequested.reset();
        watchHost = PlaybackHost();
        watchHost.progress = ProgressBar();
        std::string why;
        watch = ReplayWatch::Start(request, watchHost, &why);
        if (watch) return;
        std::cerr << "verdant: the replay " << (request.file.empty() ? "of the run" : request.file) << " cannot be watched: " << why << "\n";
        UIManager::ShowFloatTextUI(kCannotWatch);
    }

    // One displayed frame of a watched replay; the player's input only steers the watching.
    void WatchFrame() {
        std::vector<InputEvent> input;
        input.swap(pending);
        for (const InputEvent& e : input)
            if (e.type == InputEvent::Type::KeyDown && e.key == Key::F11) renderer->ToggleFullscreen();
        watch->Frame(input, watchHost);
        if (!watch->Finished()) return;
        watch->Finish(watchHost);
        watch.reset();
    }

    // A loop step: a tick of the game, or a frame of a replay.
    void Step(float realDt, bool firstOfDisplayFrame, float displayDelta) {
        if (viewer) ViewerFrame();
        else if (watch) WatchFrame();
        else Tick(Time::fixedTick, realDt, firstOfDisplayFrame, displayDelta);
    }

    // Broken content must not reach a run: headless it ends the process, in a window it shows why.
    int CheckContent() {
        if (contentChecked || !GameMain::ins || Time::frameCount < 1) return -1;
        contentChecked = true;
        if (DataManager::IsContentValid()) return -1;
        std::cerr << "error: the game content is broken:\n";
        for (auto& line : DataManager::ContentReport().errors) std::cerr << "  " << line << "\n";
        if (opt.headless) return kExitMissingAssets;
        GameScene::ShowContentError(DataManager::ContentReport().errors);
        return -1;
    }

    // Runs script commands until they ask for frames. Returns an exit code when the run must end.
    std::optional<int> DriveScript() {
        if (!hasScript || ticksToRun > 0 || script.Done()) return std::nullopt;
        Automation::Host host;
        host.tickSeconds = Time::fixedTick;
        host.queueInput = [this](const InputEvent& e) { pending.push_back(e); };
        host.screenshot = [this](const std::string& p) { return Screenshot(p); };
        host.onAction = [](const std::string& line) { RunJournal::RecordAction(line); };
        Automation::Step step = script.Next(host);
        if (step.kind == Automation::Step::Kind::Failed) {
            std::cerr << script.Error() << "\n";
            return kExitScriptFailed;
        }
        if (step.kind == Automation::Step::Kind::RunTicks) ticksToRun = step.ticks;
        return std::nullopt;
    }

    int RunHeadless() {
        int64_t limit = -1;
        if (opt.frames) limit = *opt.frames;
        if (opt.seconds) limit = int64_t(std::llround(*opt.seconds / Time::fixedTick));
        // A replay with nothing else to do plays to its end.
        if (limit < 0 && !hasScript && !viewer) limit = int64_t(std::llround(5.0 / Time::fixedTick));
        // The start-up frame runs before the first command, so a script begins on the loading screen.
        Step(Time::fixedTick, true, Time::fixedTick);
        int64_t ran = 1;
        while (!StopRequested()) {
            if (auto code = DriveScript()) return *code;
            bool scriptDone = !hasScript || (script.Done() && ticksToRun == 0);
            if (!hasScript && limit < 0 && viewer && viewer->Finished()) break;
            if (limit >= 0 ? ran >= limit : scriptDone && hasScript) break;
            Step(Time::fixedTick, true, Time::fixedTick);
            ++ran;
            if (ticksToRun > 0) --ticksToRun;
            if (int code = CheckContent(); code >= 0) return code;
            if (GameInput::quitRequested) break;
        }
        return kExitOk;
    }

    // The wall step of a tick in whole 1/4096 s, the rounding carried to the next: the journal keeps
    // such a step in a byte or two where an arbitrary float would cost it five bytes a tick.
    double wallCarry = 0;
    float WallStep(double seconds) {
        const double units = std::max(1.0, std::round((seconds + wallCarry) * 4096));
        wallCarry += seconds - units / 4096;
        return float(units / 4096);
    }

    // The window loop's state between displayed frames.
    std::unique_ptr<EventSource> events;
    std::chrono::steady_clock::time_point lastFrame;
    std::chrono::steady_clock::time_point lastDrawn;
    double accumulator = 0;
    int64_t ran = 0;
    int64_t frameLimit = -1;

    // One displayed frame: input, at most four ticks, the picture. An exit code ends the loop.
    std::optional<int> WindowFrame() {
        auto now = std::chrono::steady_clock::now();
        double frame = std::chrono::duration<double>(now - lastFrame).count();
        lastFrame = now;
        accumulator += frame;
        if (events) {
            std::vector<InputEvent> polled;
            events->Poll(polled);
            for (auto& e : polled) {
                if (e.type == InputEvent::Type::Quit) GameInput::quitRequested = true;
                pending.push_back(e);
            }
        }
        // At most four ticks per displayed frame: a slow machine slows the game down.
        int ticks = 0;
        while (accumulator >= Time::fixedTick && ticks < 4 && !StopRequested()) {
            if (auto code = DriveScript()) return *code;
            Step(WallStep(frame / std::max(1, int(frame / Time::fixedTick))), ticks == 0, float(frame));
            accumulator -= Time::fixedTick;
            ++ticks;
            ++ran;
            if (ticksToRun > 0) --ticksToRun;
            if (int code = CheckContent(); code >= 0) return code;
        }
        if (ticks == 4) accumulator = 0;
        // Battery mode: the ticks run as always, only every other drawing is left out.
        if (!Time::batteryMode || now - lastDrawn >= std::chrono::microseconds(33000)) {
            RenderFrame();
            lastDrawn = now;
        }
        if (frameLimit >= 0 && ran >= frameLimit) return kExitOk;
        if (hasScript && script.Done() && ticksToRun == 0 && !opt.seconds && !opt.frames) return kExitOk;
        return std::nullopt;
    }

    int RunWindow() {
        events = EventSource::Create(*renderer);
        lastFrame = std::chrono::steady_clock::now();
        lastDrawn = lastFrame - std::chrono::seconds(1);
        frameLimit = opt.frames ? *opt.frames : (opt.seconds ? int64_t(std::llround(*opt.seconds / Time::fixedTick)) : -1);
        if (WebPage::InBrowser()) RunInBrowser();
        while (!GameInput::quitRequested && !StopRequested()) {
            if (auto code = WindowFrame()) return *code;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return kExitOk;
    }

    // A page is never left the way a window is closed: it is hidden and then may be gone. So a
    // hidden page pauses the battle (a key press the journal records, like the player's own) and
    // everything is saved and copied to the browser's storage before it goes.
    void OnPageHidden() {
        if (GameUI::ins && GameUI::ins->isActiveAndEnabled() && !GameConfig::IsPause && GameConfig::Controllable) {
            pending.push_back({InputEvent::Type::KeyDown, {}, Key::P});
            Step(Time::fixedTick, true, Time::fixedTick);
            pending.push_back({InputEvent::Type::KeyUp, {}, Key::P});
        }
        RunJournal::Flush();
        if (GameScene::SavedProgressRead()) DataManager::SaveData();
        WebPage::FlushStorage();
    }

    // The browser's animation frames drive the loop from here on; this never returns.
    void RunInBrowser() {
        WebPage::ExposeState([] { return Automation::Dump(Automation::State()); });
        WebPage::OnHidden([this] { OnPageHidden(); });
        WebPage::RunFrames([this] {
            // A launch script that ends or fails leaves the game to the player: a page does not exit.
            if (WindowFrame() && hasScript) hasScript = false;
            // Saves reach storage a few seconds after they are made, not only when the page hides.
            auto now = std::chrono::steady_clock::now();
            if (now - lastFlush > std::chrono::seconds(3)) {
                lastFlush = now;
                WebPage::FlushStorage();
            }
        });
    }
    std::chrono::steady_clock::time_point lastFlush;
};
}  // namespace


namespace {
AppOptions g_options;
KeyValueStore::Recovery g_recovery;

// Only a regular file (the zip) or a folder laid out as the archive is: a FIFO or a device would block
// the first read, and a folder such as / would be walked for ever.
std::string ArchiveKindProblem(const std::string& path) {
    std::error_code ec;
    const auto st = fs::status(path, ec);
    if (ec || !fs::exists(st)) return "no such file";
    if (fs::is_regular_file(st)) return "";
    if (fs::is_directory(st)) return fs::is_regular_file(fs::path(path) / "data" / "GameData.json", ec) ? "" : "a folder without data/GameData.json";
    return "not a regular file or folder";
}

// A file the game is asked to write: refused when it names a folder or its folder does not exist.
std::string OutputPathProblem(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "it is a folder";
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) return "no folder " + parent.string();
    return "";
}

enum class LockResult { Held, Taken, Failed };

// An advisory lock on "<dir>/prefs.lock", held open (not inherited) for the life of the process.
LockResult LockDataDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string path = (fs::path(dir) / "prefs.lock").string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return LockResult::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockResult::Held;  // fd stays open until the process ends
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return taken ? LockResult::Taken : LockResult::Failed;
}

/// A folder removed with everything in it when the process leaves.
struct ScratchDir {
    fs::path path;
    ~ScratchDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};
}  // namespace

const AppOptions& Options() { return g_options; }
const KeyValueStore::Recovery& StorageRecovery() { return g_recovery; }

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool StopRequested() { return g_stopSignal != 0; }

int Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ParseOptions(args, &error);
    if (!parsed) {
        std::cerr << "verdant: bad argument: " << error << "\n" << Usage();
        return kExitBadArguments;
    }
    // Before any library start-up, so ours are the handlers in every mode.
    InstallStopSignals();
    Runner run;
    run.opt = *parsed;
    AppOptions& opt = run.opt;
    g_options = opt;
    if (opt.help) {
        std::cout << Usage();
        return kExitOk;
    }
    for (auto [option, path] : {std::pair{"--screenshot", &opt.screenshot}, {"--log", &opt.log}, {"--contact-sheet", &opt.contactSheet}}) {
        if (path->empty()) continue;
        if (std::string why = OutputPathProblem(*path); !why.empty()) {
            std::cerr << "verdant: bad argument: " << option << " cannot write " << *path << ": " << why << "\n";
            return kExitBadArguments;
        }
    }
    Log::SetVerbose(opt.verbose);
    if (!opt.log.empty() && !Log::OpenFile(opt.log)) {
        std::cerr << "verdant: cannot write the log file " << opt.log << "\n";
        return kExitBadArguments;
    }
    if (opt.replay.empty() && !opt.validateAssets) {
        // One game per data folder: two would each save their own copy and the last save would win.
        // The lock is the kernel's, so it goes with the process however it ends.
        switch (LockDataDir(opt.dataDir.empty() ? DefaultDataDir() : opt.dataDir)) {
            case LockResult::Held: break;
            case LockResult::Taken:
                std::cerr << "verdant: another game is running on the data folder " << (opt.dataDir.empty() ? DefaultDataDir() : opt.dataDir) << "\n";
                return kExitBadArguments;
            case LockResult::Failed: break;  // a folder that takes no writes: the store says what it can
        }
    }
    Time::fixedTick = 1.0f / float(opt.fps);
    Time::Reset();

    uint64_t seed = opt.seed ? *opt.seed : ClockSeed();
    Rng::Global().Seed(seed);
    Log::Info("random seed " + std::to_string(seed));

    BundleManager::archivePath = opt.assets.empty() ? DefaultArchivePath() : opt.assets;
    if (std::string why = ArchiveKindProblem(BundleManager::archivePath); !why.empty()) {
        std::cerr << "verdant: cannot open the asset archive " << BundleManager::archivePath << ": " << why << "\n";
        return kExitMissingAssets;
    }
    if (!BundleManager::LoadAllBundles()) {
        std::cerr << "verdant: cannot open the asset archive " << BundleManager::archivePath << "\n";
        return kExitMissingAssets;
    }
    if (opt.checkLayout) return LayoutCheck::RunAll(opt);
    if (opt.validateAssets) {
        GameScene::RegisterTemplates();  // their labels are checked for translations
        // Texts composed while the game runs are seen only by playing: a tour of every screen.
        std::vector<std::string> shown = LayoutCheck::TourUntranslated(opt);
        int problems = ValidateAssets(std::cout, true, &shown);
        std::cout << (problems == 0 ? "assets are clean\n" : std::to_string(problems) + " problem(s)\n");
        return problems == 0 ? kExitOk : kExitMissingAssets;
    }

    if (!opt.replay.empty()) {
        std::string why;
        run.viewer = ReplayViewer::Open(opt.replay, &opt.fps, &opt.bot, &opt.botSkill, &opt.ads, &why);
        if (!run.viewer) {
            std::cerr << "verdant: cannot play the replay " << opt.replay << ": " << why << "\n";
            return kExitBadArguments;
        }
        g_options = opt;
        RunJournal::SetViewing();
    }

    if (!opt.script.empty()) {
        std::string scriptError;
        if (!run.script.Load(opt.script, &scriptError)) {
            std::cerr << "verdant: " << scriptError << "\n";
            // A line the script cannot hold fails the script; a path that is no script is the caller's.
            return run.script.Error().empty() ? kExitBadArguments : kExitScriptFailed;
        }
        run.hasScript = true;
    }

    std::string dataDir = opt.dataDir.empty() ? DefaultDataDir() : opt.dataDir;
    ScratchDir scratch;
    if (run.viewer) {
        // A replay plays against the saved record it began with, in memory, and whatever else the
        // game writes goes to a folder of its own: nothing the player owns is touched.
        scratch.path = fs::temp_directory_path() / ("verdant-replay-" + std::to_string(getpid()));
        std::error_code ec;
        fs::create_directories(scratch.path, ec);
        dataDir = scratch.path.string();
        run.store = KeyValueStore::InMemory();
        if (run.store) run.store->Set(Settings::kSaveKey, run.viewer->SavedText());
    } else {
        // Damaged or unwritable storage never keeps the player out: the game starts from what can be
        // read and says what happened.
        run.store = KeyValueStore::OpenOrRecover(dataDir, &g_recovery);
    }
    if (g_recovery.kind == KeyValueStore::Recovery::Kind::RestoredBackup) DataManager::PostStorageNotice(Settings::kNoticeRestoredBackup);
    if (g_recovery.kind == KeyValueStore::Recovery::Kind::StartedFresh) DataManager::PostStorageNotice(Settings::kNoticeStartedFresh);
    KeyValueStore::SetMain(run.store.get());
    DataManager::SetDataDir(dataDir);
    if (!run.viewer) {
        std::string why;
        if (!RunModes::ChooseFromOptions(opt.mode, opt.tier, run.store ? run.store->Get(Settings::kSaveKey) : std::nullopt, &why)) {
            std::cerr << "verdant: bad argument: " << why << "\n";
            return kExitBadArguments;
        }
    }

    RendererConfig rc;
    rc.headless = opt.headless;
    if (!opt.layoutPass.empty()) {
        rc.headless = opt.headless = true;
        const bool small = opt.layoutPass.rfind("540x960", 0) == 0;
        rc.windowWidth = small ? 540 : 1080;
        rc.windowHeight = small ? 960 : 1920;
    }
    std::string renderError;
    run.renderer = Renderer::Create(rc, &renderError);
    if (!run.renderer) {
        std::cerr << "verdant: " << renderError << "\n";
        return kExitMissingAssets;
    }
    run.audio = opt.headless ? Audio::CreateNull() : Audio::CreateDevice();
    AudioManager::SetOutput(run.audio.get());

    if (!opt.contactSheet.empty()) return GameScene::WriteContactSheets(*run.renderer, opt.contactSheet) ? kExitOk : kExitMissingAssets;

    GameScene::Build();
    RunJournal::Install();
    if (!opt.layoutPass.empty()) {
        LayoutCheck::InstallPass(*run.renderer, opt.lang, opt.layoutPass);
        run.script.LoadText(LayoutCheck::Tour());
        run.hasScript = true;
    }
    if (run.viewer) run.viewer->AddStateField();
    ReplayWatch::AddStateField();
    int code = opt.headless ? run.RunHeadless() : run.RunWindow();
    if (!opt.layoutPass.empty() && LayoutCheck::FinishPass() > 0 && code == kExitOk) code = kExitScriptFailed;
    if (code == kExitOk && run.viewer && !run.viewer->Failure().empty()) code = kExitBadArguments;
    if (StopRequested()) {
        Log::Info(std::string("stopping on ") + SignalName(g_stopSignal));
        code = kExitOk;
    } else if (code == kExitOk && !opt.screenshot.empty() && !run.Screenshot(opt.screenshot)) {
        std::cerr << "verdant: cannot write the screenshot " << opt.screenshot << "\n";
        code = kExitScriptFailed;
    }
    // A replay being watched gives the player's record back before it is saved.
    run.watch.reset();
    // Leaving the game never loses progress made since the last save, nor the run being played.
    RunJournal::Flush();
    if (GameScene::SavedProgressRead() && !DataManager::SaveData() && run.store && !run.store->ReadOnly() && !run.viewer) {
        std::cerr << "verdant: the last save failed (" << run.store->Path() << "): progress since the previous save is lost\n";
        if (code == kExitOk) code = kExitSaveFailed;
    }
    // The host's overlays and everything else holding scene handles go while the scene is there.
    DataManager::SetStorageNoticeHandler(nullptr);
    HostBridge::Uninstall();
    Scene::Reset();
    AudioManager::SetOutput(nullptr);
    KeyValueStore::SetMain(nullptr);
    Log::CloseFile();
    return code;
}
}  // namespace App
