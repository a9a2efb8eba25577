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
#include <string>
#include <vector>

#include "battle/BattleSetup.h"
#include "battle/DropsController.h"
#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "platform/Archive.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PhysicsWorld.h"
#include "platform/Renderer.h"
#include "platform/Rng.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"
#include "weapons/PepperWeapon.h"
#include "weapons/WeaponClasses.h"

#ifndef VERDANT_SOURCE_DIR
#define VERDANT_SOURCE_DIR "."
#endif

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kTick = 1.0f / 60.0f;
constexpr int kEnemies = 300;
constexpr int kDrops = 5000;

struct Stats {
    double median = 0, p99 = 0, mean = 0;
};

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

void ArmToTheTeeth() {
    PlayerInfo& t = Player::Template();
    for (BaseWeapon* w : *t.WeaponList) {
        auto* pepper = dynamic_cast<PepperWeapon*>(w);
        if (!pepper) continue;
        while (pepper->weaponInfo.Level < pepper->m_config.m_maxLevel) pepper->Upgrade();
        pepper->Evolution();
        while (pepper->weaponInfo.Level < pepper->m_config.m_maxLevel) pepper->Upgrade();
    }
    for (BasePassiveWeapon* p : *t.PassiveWeaponList)
        while (p->m_info.Level < p->m_info.MaxLevel) p->Upgrade();
    GamePanel::ins->player->playerInfo.MaxHP = t.MaxHP;
    GamePanel::ins->player->SetInvincibleTime(1e9f);
}

/// Brings the field back to 300 living enemies around the player (culled ones are replaced).
void TopUpEnemies() {
    EnemiesController* spawner = GamePanel::ins->enemiesController;
    Rng& rng = Rng::Global();
    static const EnemyType kTypes[] = {EnemyType::Bat, EnemyType::Zombie_1, EnemyType::skeleton_1, EnemyType::ghost_1,
                                       EnemyType::Hulk, EnemyType::mummy};
    const Vec2 at = GamePanel::PlayerPos();
    for (int i = spawner->AliveCount(); i < kEnemies; ++i) {
        const int before = spawner->enemyPoolIndex;
        spawner->GenerateEnemy(kTypes[i % 6], 1, GenerateType::Disperse);
        Enemy* e = spawner->enemyPool[size_t((spawner->enemyPoolIndex + kEnemies - 1) % kEnemies)];
        if (spawner->enemyPoolIndex == before) break;
        const float a = rng.Range(0.0f, 6.2831853f), r = rng.Range(2.0f, 11.0f);
        e->gameObject()->SetPosition(at + Vec2{std::cos(a) * r, std::sin(a) * r});
        // Alive for the whole measurement: hit, flashing and numbered, never killed.
        e->enemyInfo.HP = e->enemyInfo.MaxHP = 1 << 30;
    }
}

void FillTheField() {
    Rng& rng = Rng::Global();
    TopUpEnemies();
    const float pick = Player::Template().PickRange;
    for (int i = 0; i < kDrops; ++i) {
        const float a = rng.Range(0.0f, 6.2831853f), r = rng.Range(pick + 2, 18.0f);
        GamePanel::ins->dropsController->CreateNewItem({std::cos(a) * r, std::sin(a) * r, 0}, ItemType(1 + i % 3));
    }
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
// A whole 30-minute run played by the bot in the real binary, headless: how much faster than
// real time it goes, and the most memory it holds.
void FullBotRun() {
    const std::string dataDir = (std::filesystem::temp_directory_path() / ("verdant-bench-" + std::to_string(getpid()))).string();
    const std::string cmd = std::string(VERDANT_BINARY) + " --headless --bot --seconds 1800 --seed 7 --data-dir " + dataDir + " > /dev/null 2>&1";
    const auto t0 = Clock::now();
    int status = std::system(cmd.c_str());
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    struct rusage children {};
    getrusage(RUSAGE_CHILDREN, &children);
    std::filesystem::remove_all(dataDir);
    if (status != 0) {
        std::fprintf(stderr, "the bot run failed (status %d)\n", status);
        return;
    }
    Print("bot_run_1800s_wall", wall, "s");
    Print("bot_run_speed", wall > 0 ? 1800.0 / wall : 0, "x_real_time");
    Print("bot_run_resident_memory", double(children.ru_maxrss) / 1024.0, "MB");
}
}  // namespace

namespace {
// Runs the binary headless with a script; the wall seconds it took, or a negative number on failure.
double TimedRun(const std::string& args, const std::string& script, const std::string& dataDir) {
    const std::string scriptPath = dataDir + ".script";
    std::ofstream(scriptPath) << script;
    const std::string cmd = std::string(VERDANT_BINARY) + " --headless --bot " + args + " --data-dir " + dataDir +
                            " --script " + scriptPath + " > /dev/null 2>&1";
    const auto t0 = Clock::now();
    const int status = std::system(cmd.c_str());
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    std::filesystem::remove(scriptPath);
    return status == 0 ? wall : -1;
}

// The journal of a 10-minute bot run (the bot seldom lives much longer, and a run it starts again
// itself is not the one measured) killed at its end: its size per minute of play, and how long a new
// process takes to play it back, less a launch that only reaches the start screen.
void JournalRun() {
    constexpr int kMinutes = 10;
    const std::string dataDir = (std::filesystem::temp_directory_path() / ("verdant-bench-journal-" + std::to_string(getpid()))).string();
    const std::string journal = dataDir + "/state.journal";
    const std::string play = "wait 2\nclick StartUI/startBtn\nwait " + std::to_string(kMinutes * 60) + "\nkill-now\n";
    if (TimedRun("--seed 7", play, dataDir) < 0 || !std::filesystem::exists(journal)) {
        std::fprintf(stderr, "the journalled bot run left no journal\n");
        std::filesystem::remove_all(dataDir);
        return;
    }
    const double bytes = double(std::filesystem::file_size(journal));
    const double launch = TimedRun("--seed 7", "wait 2\nframes 1\n", dataDir + "-fresh");
    const double resume = TimedRun("--seed 7", "wait 2\nclick StartUI/resumeBtn\nframes 1\nexpect /journal/recording == true\n", dataDir);
    std::filesystem::remove_all(dataDir);
    std::filesystem::remove_all(dataDir + "-fresh");
    Print("journal_bytes_per_minute", bytes / kMinutes / 1024.0, "KB");
    if (resume < 0 || launch < 0) {
        std::fprintf(stderr, "the resume of the journalled run failed (the bot may have died and started again)\n");
        return;
    }
    Print("journal_resume_10min", resume - launch, "s");
}
}  // namespace

/// verdant-bench [FRAMES] [--shot FILE] [--no-run]
int main(int argc, char** argv) {
    int frames = 3000;
    std::string shot;
    bool fullRun = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-run") fullRun = false;
        else if (a == "--shot" && i + 1 < argc) shot = argv[++i];
        else frames = std::max(3000, std::atoi(argv[i]));
    }
    if (!SetUpBattle()) return 3;
    ArmToTheTeeth();
    FillTheField();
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

    if (!shot.empty() && !SaveShot(shot)) return 1;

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
    struct rusage self {};
    getrusage(RUSAGE_SELF, &self);
    Print("peak_field_resident_memory", double(self.ru_maxrss) / 1024.0, "MB");
    if (fullRun) {
        FullBotRun();
        JournalRun();
    }
    return 0;
}
