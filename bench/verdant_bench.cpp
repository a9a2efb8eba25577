// Peak-frame benchmark: a full battle at its busiest, timed per tick without rendering, against the
// same bodies stepped in a bare physics world. Prints "BENCH name value unit" lines.
#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <cmath>
#include <functional>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/JournalFormat.h"
#include "battle/BattleSetup.h"
#include "battle/DropsController.h"
#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/DataManager.h"
#include "core/DxWeaponManager.h"
#include "core/GameConfig.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "platform/Archive.h"
#include "platform/BlitFloor.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PhysicsWorld.h"
#include "platform/RawPhysicsReplay.h"
#include "platform/Renderer.h"
#include "platform/Rng.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"
#include "weapons/WeaponClasses.h"

#ifndef VERDANT_SOURCE_DIR
#define VERDANT_SOURCE_DIR "."
#endif

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kTick = 1.0f / 60.0f;
constexpr int kEnemies = 300;
constexpr int kDrops = 5000;
constexpr int kRecordedTicks = 600;

struct Stats {
    double median = 0, p99 = 0, mean = 0;
};

double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

Stats Summarise(std::vector<double> us) {
    Stats s;
    if (us.empty()) return s;
    std::sort(us.begin(), us.end());
    s.median = us[us.size() / 2];
    s.p99 = us[std::min(us.size() - 1, size_t(double(us.size()) * 0.99))];
    for (double v : us) s.mean += v;
    s.mean /= double(us.size());
    return s;
}

void Print(const std::string& name, double value, const char* unit) {
    std::printf("BENCH %s %.4f %s\n", name.c_str(), value, unit);
}

/// One body of the scene as the physics sees it.
struct BodySnapshot {
    Vec2 position;
    bool dynamic = true;
    std::vector<ShapeDef> shapes;
};

void CollectBodies(SceneObject* obj, std::vector<BodySnapshot>& out) {
    if (!obj->activeSelf()) return;
    BodySnapshot own;
    for (auto& b : obj->behaviours()) {
        auto* c = dynamic_cast<Collider2D*>(b.get());
        if (!c || !c->enabled()) continue;
        ShapeDef def;
        const Vec3 s = obj->LossyScale();
        if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) {
            def.type = ShapeDef::Type::Circle;
            def.radius = circle->radius * std::max(std::abs(s.x), std::abs(s.y));
        } else if (auto* box = dynamic_cast<BoxCollider2D*>(c)) {
            def.type = ShapeDef::Type::Box;
            def.halfSize = {box->size.x * 0.5f * std::abs(s.x), box->size.y * 0.5f * std::abs(s.y)};
        }
        def.isTrigger = c->isTrigger;
        def.category = c->category;
        def.mask = c->mask;
        Rigidbody2D* rb = c->attachedRigidbody();
        if (rb && rb->gameObject() != obj) {
            // Shapes on a child ride the parent's body: the parent's entry is the last one added
            // for it, which is where the walk put it.
            for (auto it = out.rbegin(); it != out.rend(); ++it)
                if (it->position == rb->gameObject()->Position().xy()) {
                    it->shapes.push_back(def);
                    break;
                }
            continue;
        }
        own.position = obj->Position().xy();
        own.dynamic = rb ? rb->bodyType == RigidbodyType2D::Dynamic : c->isTrigger;
        own.shapes.push_back(def);
    }
    if (!own.shapes.empty()) out.push_back(own);
    for (auto& child : obj->children()) CollectBodies(child.get(), out);
}

bool SetUpBattle() {
    Log::SetQuiet(true);
    Scene::Reset();
    Physics2D::Reset();
    if (!Archive::Open(std::string(VERDANT_SOURCE_DIR) + "/assets")) {
        std::fprintf(stderr, "no assets under %s\n", VERDANT_SOURCE_DIR);
        return false;
    }
    DataManager::LoadJson();
    DataManager::InitGameData();
    DataManager::localData.isGuidedLevelUp = true;
    DataManager::localData.isFloatTextOn = true;
    for (int t = 0; t < PassiveWeaponTypeCount; ++t) DataManager::localData.unlockedPassiveWeaponDic.Set(t, true);
    Rng::Global().Seed(11);

    SceneObject* cam = Scene::Create("MainCamera");
    cam->localPosition = {0, 0, -8};
    cam->AddComponent<Camera>();
    GamePanel::RegisterTemplates();
    EnemiesController::RegisterTemplates();
    WeaponClasses::RegisterTemplates();
    GameConfig::ViewWidth = 5.5f * 1080 / 1920;
    GameConfig::ViewHeight = 5.5f;

    BattleSetup::PreparePlayer();
    SceneObject* panelObj = Templates::Instantiate("GamePanel");
    auto* panel = panelObj ? panelObj->GetComponent<GamePanel>() : nullptr;
    if (!panel) return false;
    panel->OnShow({});
    GameConfig::IsPause = false;
    return true;
}

/// Every weapon the run can hold at its maximum, evolved where a recipe exists, with every passive
/// item at its maximum: weapons added later are measured without touching this.
void ArmToTheTeeth() {
    PlayerInfo& t = Player::Template();
    auto raise = [](BaseWeapon* w) {
        while (w->weaponInfo.Level < w->m_config.m_maxLevel) w->Upgrade();
    };
    for (BaseWeapon* w : *t.WeaponList) {
        raise(w);
        if (DxWeaponManager::weaponFormula_Dic.count(w->m_config.m_id)) {
            w->Evolution();
            raise(w);
        }
    }
    for (BasePassiveWeapon* p : *t.PassiveWeaponList)
        while (p->m_info.Level < p->m_info.MaxLevel) p->Upgrade();
    GamePanel::ins->player->playerInfo.MaxHP = t.MaxHP;
    GamePanel::ins->player->SetInvincibleTime(1e9f);
}

/// Brings the field back to its living enemies around the player (culled ones are replaced): 300,
/// or the raised cap of a scale line.
int g_enemies = kEnemies;
void TopUpEnemies() {
    EnemiesController* spawner = GamePanel::ins->enemiesController;
    Rng& rng = Rng::Global();
    static const EnemyType kTypes[] = {EnemyType::Bat, EnemyType::Zombie_1, EnemyType::skeleton_1, EnemyType::ghost_1,
                                       EnemyType::Hulk, EnemyType::mummy};
    const Vec2 at = GamePanel::PlayerPos();
    const int cap = GameConfig::MaxEnemyNum;
    for (int i = spawner->AliveCount(); i < g_enemies; ++i) {
        const int before = spawner->enemyPoolIndex;
        spawner->GenerateEnemy(kTypes[i % 6], 1, GenerateType::Disperse);
        Enemy* e = spawner->enemyPool[size_t((spawner->enemyPoolIndex + cap - 1) % cap)];
        if (spawner->enemyPoolIndex == before) break;
        const float a = rng.Range(0.0f, 6.2831853f), r = rng.Range(2.0f, 11.0f);
        e->gameObject()->SetPosition(at + Vec2{std::cos(a) * r, std::sin(a) * r});
        // Alive for the whole measurement: hit, flashing and numbered, never killed.
        e->enemyInfo.HP = e->enemyInfo.MaxHP = 1 << 30;
    }
}

void FillTheField(int drops = kDrops) {
    Rng& rng = Rng::Global();
    TopUpEnemies();
    const float pick = Player::Template().PickRange;
    for (int i = 0; i < drops; ++i) {
        const float a = rng.Range(0.0f, 6.2831853f), r = rng.Range(pick + 2, 18.0f);
        GamePanel::ins->dropsController->CreateNewItem({std::cos(a) * r, std::sin(a) * r, 0}, ItemType(1 + i % 3));
    }
}

/// How far the living enemies' obstacle circles sink into each other where they now stand: the
/// worst pair and the mean over touching pairs, each as a share of the smaller radius.
void PrintCrowdOverlap(const std::string& prefix) {
    struct Disc {
        Vec2 c;
        float r;
    };
    std::vector<Disc> discs;
    for (Enemy* e : GamePanel::ins->enemiesController->enemyPool) {
        if (!e || !e->IsAlive() || !e->gameObject()->activeInHierarchy()) continue;
        CircleCollider2D* c = e->barrierCollider;
        if (!c || !c->isActiveAndEnabled()) continue;
        const Vec3 s = c->gameObject()->LossyScale();
        discs.push_back({c->gameObject()->Position().xy() + c->offset, c->radius * std::max(std::abs(s.x), std::abs(s.y))});
    }
    double worst = 0, sum = 0;
    int touching = 0;
    for (size_t i = 0; i < discs.size(); ++i)
        for (size_t j = i + 1; j < discs.size(); ++j) {
            const float reach = discs[i].r + discs[j].r, d = (discs[i].c - discs[j].c).Length();
            if (d >= reach) continue;
            const double share = (reach - d) / std::min(discs[i].r, discs[j].r);
            worst = std::max(worst, share);
            sum += share;
            ++touching;
        }
    Print(prefix + "_crowd_overlap_worst", worst, "radius");
    Print(prefix + "_crowd_overlap_mean", touching ? sum / touching : 0, "radius");
}

/// Times `frames` calls of tick; `between` runs untimed after each.
Stats TimeTicks(int frames, const std::function<void()>& tick, const std::function<void()>& between = {}) {
    std::vector<double> us;
    us.reserve(size_t(frames));
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        tick();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        if (between) between();
    }
    return Summarise(std::move(us));
}

/// Takes draws and does nothing: what walking and sorting the scene costs on its own.
class NullRenderer final : public Renderer {
public:
    void BeginFrame(Color) override {}
    void DrawSprite(const SpriteDraw&) override {}
    void DrawSliced(std::string_view, const RectF&, float, float, Color) override {}
    void DrawRect(const RectF&, Color, float) override {}
    void DrawText(const TextDraw&) override {}
    Vec2 MeasureText(std::string_view, float, float) override { return {}; }
    void SetClip(const std::optional<RectF>&) override {}
    void Present() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    bool HasSprite(std::string_view) override { return true; }
    Vec2 SpriteSize(std::string_view) override { return {1, 1}; }
    void ToggleFullscreen() override {}
    Vec2 WindowToDesign(Vec2 p) const override { return p; }
};

/// One battle frame, drawn and presented.
void DrawFrame(Renderer& r) {
    Camera* cam = Camera::main();
    r.BeginFrame(cam ? cam->background : Color::Black());
    WorldRender::Draw(r, nullptr);
    r.Present();
}

/// A renderer for a timed section, already past its first frames (sprites rasterised, numbers on
/// screen); null, said on standard error, when none can be made.
std::unique_ptr<Renderer> WarmRenderer(const RendererConfig& config, const std::function<void()>& tick, const char* what) {
    std::string error;
    auto renderer = Renderer::Create(config, &error);
    if (!renderer) {
        std::fprintf(stderr, "no %s: %s\n", what, error.c_str());
        return nullptr;
    }
    for (int i = 0; i < 30; ++i) {
        tick();
        DrawFrame(*renderer);
    }
    return renderer;
}

/// The late-battle frame drawn offscreen by the software renderer at width × height, the battle
/// ticking between frames, against the same copies replayed as plain unscaled blits.
void RenderSection(int width, int height, int frames, const std::function<void()>& tick) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    RendererConfig config;
    config.headless = true;
    config.windowPixelFormat = true;  // an X window surface's: no alpha byte
    config.windowWidth = width;
    config.windowHeight = height;
    auto renderer = WarmRenderer(config, tick, "renderer");
    if (!renderer) return;
    auto draw = [&] { DrawFrame(*renderer); };
    std::vector<std::vector<CopyRecord>> copies(static_cast<size_t>(frames));
    std::vector<double> us, cpuUs, replayUs, replayCpuUs;
    for (int i = 0; i < frames; ++i) {
        tick();
        renderer->SetCopyLog(&copies[size_t(i)]);
        const auto t0 = Clock::now();
        const double c0 = ThreadCpuUs();
        draw();
        cpuUs.push_back(ThreadCpuUs() - c0);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        renderer->SetCopyLog(nullptr);
        // The floor: this very frame's copies again, plain, from the same textures.
        const auto r0 = Clock::now();
        const double rc0 = ThreadCpuUs();
        renderer->ReplayCopies(copies[size_t(i)]);
        replayCpuUs.push_back(ThreadCpuUs() - rc0);
        replayUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - r0).count());
    }
    renderer.reset();
    NullRenderer null;
    std::vector<double> walkUs;
    for (int i = 0; i < 30; ++i) {
        const auto t0 = Clock::now();
        WorldRender::Draw(null, nullptr);
        walkUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    const Stats frame = Summarise(us);
    std::vector<double> floorUs, floorCpuUs;
    const BlitFloor::Times floorTimes = BlitFloor::FrameTimes(width, height, copies);
    for (double ms : floorTimes.wallMs) floorUs.push_back(ms * 1000);
    for (double ms : floorTimes.cpuMs) floorCpuUs.push_back(ms * 1000);
    const Stats discs = Summarise(floorUs), cpu = Summarise(cpuUs), discsCpu = Summarise(floorCpuUs);
    const Stats floor = Summarise(replayUs), floorCpu = Summarise(replayCpuUs);
    double count = 0;
    for (auto& c : copies) count += double(c.size());
    const std::string name = "render_" + std::to_string(std::min(width, height));
    Print(name + "_frame_ms", frame.median / 1000, "ms");
    Print(name + "_frame_p99_ms", frame.p99 / 1000, "ms");
    Print(name + "_scene_walk_ms", Summarise(walkUs).median / 1000, "ms");
    Print(name + "_floor_ms", floor.median / 1000, "ms");
    Print(name + "_to_floor_ratio", floor.median > 0 ? frame.median / floor.median : 0, "x");
    Print(name + "_copies", frames > 0 ? count / frames : 0, "count");
    // The same copies from stand-in discs on a renderer of their own (the first floor we had).
    Print(name + "_disc_floor_ms", discs.median / 1000, "ms");
    Print(name + "_to_disc_floor_ratio", discs.median > 0 ? frame.median / discs.median : 0, "x");
    // The same on the thread's own clock: what a busy machine's other work does not inflate.
    Print(name + "_frame_cpu_ms", cpu.median / 1000, "ms");
    Print(name + "_floor_cpu_ms", floorCpu.median / 1000, "ms");
    Print(name + "_to_floor_cpu_ratio", floorCpu.median > 0 ? cpu.median / floorCpu.median : 0, "x");
    Print(name + "_to_disc_floor_cpu_ratio", discsCpu.median > 0 ? cpu.median / discsCpu.median : 0, "x");
}

double ProcessCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

/// The late-battle frame in a real window (run under a virtual X server): drawing and presenting,
/// on the whole process's clock, since a GL rasteriser on the CPU draws on threads of its own.
/// `name` is the lines' stem ("window_540" unless given).
void WindowSection(int width, int height, int frames, const std::function<void()>& tick, std::string name = {}) {
    RendererConfig config;
    config.windowWidth = width;
    config.windowHeight = height;
    auto renderer = WarmRenderer(config, tick, "window renderer");
    if (!renderer) return;
    auto draw = [&] { DrawFrame(*renderer); };
    std::vector<double> cpuUs, us;
    for (int i = 0; i < frames; ++i) {
        tick();
        const auto t0 = Clock::now();
        const double c0 = ProcessCpuUs();
        draw();
        cpuUs.push_back(ProcessCpuUs() - c0);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    if (name.empty()) name = "window_" + std::to_string(std::min(width, height));
    Print(name + "_frame_cpu_ms", Summarise(cpuUs).median / 1000, "ms");
    Print(name + "_frame_ms", Summarise(us).median / 1000, "ms");
}

/// F11 in a 540x960 window: the stall (every sprite rasterised and copied again at the new scale,
/// in whichever frame first meets the new size: the worst of the first 30), then full-screen
/// frames, which on the virtual screen show bars as a landscape display would. Window events are
/// read between frames, as the game does.
void FullscreenToggle(const std::function<void()>& tick) {
    RendererConfig config;
    auto renderer = WarmRenderer(config, tick, "window renderer");
    if (!renderer) return;
    auto events = EventSource::Create(*renderer);
    std::vector<InputEvent> got;
    renderer->ToggleFullscreen();
    std::vector<double> cpuUs;
    for (int i = 0; i < 150; ++i) {
        tick();
        if (i < 30) usleep(10000);  // time for the X server's resize to reach the window
        events->Poll(got);
        got.clear();
        const double c0 = ProcessCpuUs();
        DrawFrame(*renderer);
        cpuUs.push_back(ProcessCpuUs() - c0);
    }
    Print("window_fullscreen_stall_cpu_ms", *std::max_element(cpuUs.begin(), cpuUs.begin() + 30) / 1000, "ms");
    cpuUs.erase(cpuUs.begin(), cpuUs.begin() + 30);
    Print("window_fullscreen_frame_cpu_ms", Summarise(cpuUs).median / 1000, "ms");
}

/// Draws the current battle frame into a PNG (to look at the peak field).
bool SaveShot(const std::string& path) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    RendererConfig config;
    config.headless = true;
    std::string error;
    auto renderer = Renderer::Create(config, &error);
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", error.c_str());
        return false;
    }
    Camera* cam = Camera::main();
    renderer->BeginFrame(cam ? cam->background : Color::Black());
    WorldRender::Draw(*renderer, nullptr);
    renderer->Present();
    return renderer->SaveScreenshot(path);
}
}  // namespace

namespace {
/// What a headless run of the game reported: its wall time and its last `state` record.
struct GameRun {
    double wall = 0;
    double peakMemoryMB = 0;
    nlohmann::json state;
};

/// Runs the real binary, headless and bot-played, on a script that ends with `state` and
/// `peak-memory`.
GameRun RunGame(const std::string& name, const std::string& scriptText, const std::string& bot = "--bot") {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("verdant-bench-" + name + "-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string script = (dir / "script.txt").string();
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs(scriptText.c_str(), f);
        std::fclose(f);
    }
    const std::string cmd = std::string(VERDANT_BINARY) + " --headless " + bot + " --seed 7 --script " + script +
                            " --data-dir " + (dir / "data").string() + " 2>/dev/null";
    GameRun run;
    const auto t0 = Clock::now();
    std::string state;
    if (FILE* out = popen(cmd.c_str(), "r")) {
        static char line[1 << 20];
        while (std::fgets(line, sizeof line, out))
            if (std::strncmp(line, "STATE ", 6) == 0) state = line + 6;
            else if (std::strncmp(line, "PEAK_MEMORY_MB ", 15) == 0) run.peakMemoryMB = std::atof(line + 15);
        const int status = pclose(out);
        if (status != 0) std::fprintf(stderr, "the %s run failed (status %d)\n", name.c_str(), status);
    }
    run.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    fs::remove_all(dir);
    run.state = nlohmann::json::parse(state, nullptr, false);
    if (run.state.is_discarded() || !run.state.contains("time")) {
        std::fprintf(stderr, "the %s run printed no state\n", name.c_str());
        run.state = nlohmann::json::object();
    }
    return run;
}

/// Speed against real time and peak memory of a run. Memory is the game's own high-water mark:
/// a child's usage counters carry the bench's, which forked it.
void PrintRun(const std::string& prefix, const GameRun& run) {
    const double loop = run.state.value("time", 0.0);
    const nlohmann::json battle = run.state.value("battle", nlohmann::json::object());
    const nlohmann::json result = run.state.value("result", nlohmann::json::object());
    // A run that ended sits on its result screen, which says how long the battle lasted.
    double battleSeconds = battle.is_object() ? battle.value("Gametime", 0.0) : 0;
    if (battleSeconds == 0 && result.is_object() && result.value("time", nlohmann::json()).is_string()) {
        int minutes = 0, seconds = 0;  // as the screen shows it, "mm:ss"
        if (std::sscanf(result["time"].get<std::string>().c_str(), "%d:%d", &minutes, &seconds) == 2) battleSeconds = minutes * 60 + seconds;
    }
    Print(prefix + "_battle_seconds", battleSeconds, "s");
    if (result.is_object() && result.contains("win")) Print(prefix + "_won", result.value("win", false) ? 1 : 0, "bool");
    Print(prefix + "_loop_seconds", loop, "s");
    Print(prefix + "_wall", run.wall, "s");
    Print(prefix + "_speed", run.wall > 0 ? loop / run.wall : 0, "x_real_time");
    Print(prefix + "_resident_memory", run.peakMemoryMB, "MB");
}

// The fixed workload: the smart bot plays exactly 1800 s of battle with a player no hurt reaches
// (the automation driver's "invincible"), then the boss fight, which its build wins. Battle
// time never runs ahead of the loop's, so the first 1700 s pass without the script reading the
// state every tick (that reading was 4 % of the run, and it is not the game's work).
void FixedRun() {
    PrintRun("fixed_run", RunGame("fixed", "invincible on\n"
                                           "wait 1700\n"
                                           "wait-until /battle/Gametime >= 1800 within 1000\n"
                                           "wait-until /battle/bossLevel == false within 900\n"
                                           "state\npeak-memory\n", "--bot smart"));
}

// 1800 s of the bot's own play, dying and starting over as it does: how long it lives decides
// what this measures, so it is kept only beside the fixed workload.
void FullBotRun() { PrintRun("bot_run", RunGame("bot", "wait 1800\nstate\npeak-memory\n")); }
}  // namespace

namespace {
// Runs the binary headless with a script; the wall seconds it took, or a negative number on failure.
double TimedRun(const std::string& args, const std::string& script, const std::string& dataDir) {
    const std::string scriptPath = dataDir + ".script";
    std::ofstream(scriptPath) << script;
    const std::string cmd = std::string(VERDANT_BINARY) + " --headless " + args + " --data-dir " + dataDir +
                            " --script " + scriptPath + " > /dev/null 2>&1";
    const auto t0 = Clock::now();
    const int status = std::system(cmd.c_str());
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    std::filesystem::remove(scriptPath);
    return status == 0 ? wall : -1;
}

// The journal of a 25-minute bot run (the length a resume must handle), the player kept alive so the
// run the bot plays is the one measured, killed at its end: its size per minute of play, and how
// long a new process takes to play it back, less a launch that only reaches the start screen.
void JournalRun() {
    constexpr int kMinutes = 25;
    const std::string dataDir = (std::filesystem::temp_directory_path() / ("verdant-bench-journal-" + std::to_string(getpid()))).string();
    const std::string journal = dataDir + "/state.journal";
    const std::string play = "wait 2\nclick StartUI/startBtn\ninvincible on\nwait " + std::to_string(kMinutes * 60) + "\nkill-now\n";
    if (TimedRun("--bot --seed 7", play, dataDir) < 0 || !std::filesystem::exists(journal)) {
        std::fprintf(stderr, "the journalled bot run left no journal\n");
        std::filesystem::remove_all(dataDir);
        return;
    }
    const double bytes = double(std::filesystem::file_size(journal));
    const double launch = TimedRun("--bot --seed 7", "wait 2\nframes 1\n", dataDir + "-fresh");
    const double resume = TimedRun("--bot --seed 7", "wait 2\nclick StartUI/resumeBtn\nframes 1\nexpect /journal/recording == true\n", dataDir);
    std::filesystem::remove_all(dataDir);
    std::filesystem::remove_all(dataDir + "-fresh");
    Print("journal_bytes_per_minute", bytes / kMinutes / 1024.0, "KB");
    if (resume < 0 || launch < 0) {
        std::fprintf(stderr, "the resume of the journalled run failed\n");
        return;
    }
    Print("journal_resume_25min", resume - launch, "s");
}

// A person's drag, no bot: the pointer moves every tick (round a circle of 150 px in four seconds,
// about 4 px a tick, its speed wavering) for a minute of play; what the journal keeps of it.
void DragJournal() {
    const std::string dataDir = (std::filesystem::temp_directory_path() / ("verdant-bench-drag-" + std::to_string(getpid()))).string();
    std::string play = "wait 2\nclick StartUI/startBtn\ninvincible on\ntouch 540 1200\n";
    for (int t = 0; t < 3600; ++t) {
        const double a = t * 2 * M_PI / 240 + 0.4 * std::sin(t * 0.05);
        play += "move " + std::to_string(540 + int(std::lround(150 * std::cos(a)))) + " " +
                std::to_string(1200 + int(std::lround(150 * std::sin(a)))) + "\n";
    }
    play += "kill-now\n";
    const bool ran = TimedRun("--seed 7", play, dataDir) >= 0;
    auto journal = RunJournal::Read(dataDir + "/state.journal", nullptr);
    std::filesystem::remove_all(dataDir);
    if (!ran || !journal || journal->ticks == 0) {
        std::fprintf(stderr, "the journalled drag left no journal\n");
        return;
    }
    // Per minute of the ticks on disk (the last flush is up to two seconds before the kill).
    Print("journal_bytes_per_minute_drag", double(journal->validBytes) / (double(journal->ticks) / 3600.0) / 1024.0, "KB");
}
}  // namespace

namespace {
/// Ticks of the armed battle with the enemy cap raised to `enemies`, all of them alive and walking.
void ScaleLine(int enemies) {
    GameConfig::MaxEnemyNum = enemies;
    g_enemies = enemies;
    if (!SetUpBattle()) return;
    ArmToTheTeeth();
    FillTheField(2000);
    std::vector<double> physicsUs;
    auto step = Scene::physicsStep;
    bool timing = false;
    Scene::physicsStep = [&](float dt) {
        const auto t0 = Clock::now();
        step(dt);
        if (timing) physicsUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    };
    auto tick = [] { Scene::Tick(kTick, kTick); };
    for (int i = 0; i < 240; ++i) {
        tick();
        TopUpEnemies();
    }
    timing = true;
    const Stats ticks = TimeTicks(600, tick, TopUpEnemies);
    timing = false;
    Scene::physicsStep = step;
    const std::string name = "scale_" + std::to_string(enemies);
    Print(name + "_tick_ms", ticks.median / 1000, "ms");
    Print(name + "_physics_ms", Summarise(physicsUs).median / 1000, "ms");
    Print(name + "_enemies_alive", GamePanel::ins->enemiesController->AliveCount(), "count");
    Scene::Reset();
    GameConfig::MaxEnemyNum = kEnemies;
    g_enemies = kEnemies;
}

/// The window lines, from this program again under a virtual X server when one can be started.
void WindowRun() {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        std::printf("window lines skipped: xvfb-run not found (Debian package xvfb)\n");
        return;
    }
    std::fflush(stdout);
    const std::string cmd = "xvfb-run -a -s '-screen 0 1200x2000x24' /proc/" + std::to_string(getpid()) +
                            "/exe --window-only 2>/dev/null";
    if (FILE* out = popen(cmd.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, out))
            if (std::strncmp(line, "BENCH ", 6) == 0) std::fputs(line, stdout);
        if (pclose(out) != 0) std::printf("window lines incomplete: the windowed run failed\n");
    }
}
}  // namespace

/// verdant-bench [FRAMES] [--shot FILE] [--no-run] [--no-render] [--window-only] [--peak-only] [--scale-only]
int main(int argc, char** argv) {
    int frames = 3000;
    std::string shot;
    bool fullRun = true, render = true, windowOnly = false, peakOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-run") fullRun = false;
        else if (a == "--window-only") windowOnly = true;
        else if (a == "--peak-only") peakOnly = true;
        else if (a == "--scale-only") {
            for (int enemies : {300, 600, 1000}) ScaleLine(enemies);  // the crowd alone, for a profiler
            return 0;
        }
        else if (a == "--no-render") render = false;
        else if (a == "--shot" && i + 1 < argc) shot = argv[++i];
        else frames = std::max(3000, std::atoi(argv[i]));
    }
    if (!SetUpBattle()) return 3;
    // The window is measured on a late battle as played (about minute 16: a full crowd, some two
    // thousand drops, the weapons a run holds by then); the rest on everything at its maximum.
    if (windowOnly) {
        for (BaseWeapon* w : *Player::Template().WeaponList)
            for (int i = 0; i < 3 && w->weaponInfo.Level < w->m_config.m_maxLevel; ++i) w->Upgrade();
        GamePanel::ins->player->SetInvincibleTime(1e9f);
        FillTheField(2000);
    } else {
        ArmToTheTeeth();
        FillTheField();
    }
    // Physics time inside each tick, to split the frame into game logic and physics.
    std::vector<double> physicsUs;
    physicsUs.reserve(size_t(frames));
    bool timing = false;
    auto step = Scene::physicsStep;
    Scene::physicsStep = [&](float dt) {
        const auto t0 = Clock::now();
        step(dt);
        if (timing) physicsUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    };
    auto tick = [] { Scene::Tick(kTick, kTick); };
    for (int i = 0; i < 240; ++i) {
        tick();  // pools filled, rings in flight
        TopUpEnemies();
    }
    auto renderTick = [&] {
        tick();
        TopUpEnemies();
    };
    if (windowOnly) {
        WindowSection(540, 960, 240, renderTick);
        WindowSection(1080, 1920, 120, renderTick);
        // A landscape display's full screen shows bars beside the design area.
        WindowSection(1200, 900, 120, renderTick, "window_letterboxed_1200x900");
        FullscreenToggle(renderTick);
        return 0;
    }

    timing = true;
    const Stats peak = TimeTicks(frames, tick, TopUpEnemies);
    timing = false;
    const Stats inGamePhysics = Summarise(physicsUs);
    EnemiesController* spawner = GamePanel::ins->enemiesController;
    Print("peak_frame_median", peak.median / 1000, "ms");
    Print("peak_frame_p99", peak.p99 / 1000, "ms");
    Print("peak_frame_mean", peak.mean / 1000, "ms");
    Print("peak_frame_physics_median", inGamePhysics.median / 1000, "ms");
    Print("peak_frame_logic_median", (peak.median - inGamePhysics.median) / 1000, "ms");
    Print("peak_enemies_alive", spawner->AliveCount(), "count");
    Print("peak_drops", double(GamePanel::ins->dropsController->dropsPool.size()), "count");
    tick();  // where a step leaves the crowd, not where the last top-up dropped newcomers
    PrintCrowdOverlap("peak");
    if (peakOnly) return 0;  // the peak ticks alone, for a profiler's count of instructions

    if (!shot.empty() && !SaveShot(shot)) return 1;
    if (render) {
        RenderSection(540, 960, 120, renderTick);
        RenderSection(1080, 1920, 60, renderTick);
        WindowRun();
    }

    // The honest floor: the game's world recorded over peak ticks (its bodies, shapes, filters and
    // every velocity and teleport the game gives them) and replayed into a bare b2World.
    {
        struct rusage self {};
        getrusage(RUSAGE_SELF, &self);
        Print("peak_field_resident_memory", double(self.ru_maxrss) / 1024.0, "MB");
    }
    PhysicsJournal journal;
    journal.ops.reserve(1u << 20);
    physicsUs.clear();
    timing = true;
    Physics2D::World().Record(&journal);
    const Stats recorded = TimeTicks(kRecordedTicks, tick, TopUpEnemies);
    Physics2D::World().Record(nullptr);
    timing = false;
    const Stats recordedPhysics = Summarise(physicsUs);
    const Stats raw = Summarise(RawPhysicsReplay::StepTimes(journal));
    Print("recorded_ticks", double(journal.Steps()), "count");
    Print("recorded_ops_per_tick", journal.Steps() ? double(journal.ops.size() - journal.opening) / double(journal.Steps()) : 0, "count");
    Print("recorded_peak_frame_median", recorded.median / 1000, "ms");
    Print("recorded_peak_frame_physics_median", recordedPhysics.median / 1000, "ms");
    Print("raw_physics_floor_median", raw.median / 1000, "ms");
    Print("raw_physics_floor_p99", raw.p99 / 1000, "ms");
    Print("peak_to_raw_floor_median_ratio", raw.median > 0 ? recorded.median / raw.median : 0, "x");
    Print("peak_to_raw_floor_p99_ratio", raw.p99 > 0 ? recorded.p99 / raw.p99 : 0, "x");
    journal = PhysicsJournal{};

    std::vector<BodySnapshot> bodies;
    CollectBodies(&Scene::Root(), bodies);
    size_t shapes = 0;
    for (auto& b : bodies) shapes += b.shapes.size();
    Print("peak_bodies", double(bodies.size()), "count");
    Print("peak_shapes", double(shapes), "count");

    // The floor: the same bodies and shapes in a bare world; enemies keep walking at the player as
    // they do in the game, everything else holds its place.
    PhysicsWorld world;
    std::vector<BodyId> walkers;
    const Vec2 centre = GamePanel::PlayerPos();
    for (const BodySnapshot& b : bodies) {
        BodyDef def;
        def.kind = b.dynamic ? BodyKind::Dynamic : BodyKind::Static;
        def.position = b.position;
        BodyId id = world.CreateBody(def);
        bool enemy = false;
        for (const ShapeDef& s : b.shapes) {
            world.AddShape(id, s);
            enemy = enemy || s.category == PhysicsLayer::Enemy;
        }
        if (b.dynamic) world.SetMass(id, 1);
        if (enemy) walkers.push_back(id);
    }
    auto floorStep = [&] {
        for (BodyId id : walkers) world.SetVelocity(id, (centre - world.GetPosition(id)).Normalized() * 1.3f);
        world.Step(kTick);
    };
    for (int i = 0; i < 240; ++i) floorStep();
    const Stats floor = TimeTicks(frames, floorStep);
    Print("physics_floor_median", floor.median / 1000, "ms");
    Print("physics_floor_p99", floor.p99 / 1000, "ms");
    Print("peak_to_floor_median_ratio", floor.median > 0 ? peak.median / floor.median : 0, "x");
    Print("peak_to_floor_p99_ratio", floor.p99 > 0 ? peak.p99 / floor.p99 : 0, "x");
    Scene::Reset();
    for (int enemies : {300, 600, 1000}) ScaleLine(enemies);
    if (fullRun) {
        FixedRun();
        FullBotRun();
        JournalRun();
        DragJournal();
    }
    return 0;
}
