// The bot against a boss, as a careful player fights it: read every warning on the ground, and
// each frame take the step whose next second and a half stays out of what will be hurting by
// then; within that, stay in the weapons' reach of the boss but out of its bite, keep circling it,
// keep away from its summons and well inside the fence. It sees what a player sees: the marks,
// the strikes, the boss and the enemies.
#include <array>
#include <cmath>

#include "app/BattleBot.h"
#include "battle/GamePanel.h"
#include "battle/MoveController.h"
#include "battle/Player.h"
#include "enemies/BaseBoss.h"
#include "enemies/EnemiesController.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"

namespace {
/// The pepper picks targets within 5.5 units; the boss's fog reaches about 3.
constexpr float kKeepDistance = 4.6f;
constexpr float kFenceComfort = 11;
constexpr float kRockMass = 999;
/// The player's own half-width, and the room a careful player leaves around a mark.
constexpr float kBody = 0.35f;
constexpr float kClearance = 0.35f;
/// The boss's body bites on touch: as wide as its root and stem.
constexpr Vec2 kBossBody{0, 0.6f};
constexpr float kBossBodyRadius = 1.3f;
/// Seconds ahead each step is looked at.
constexpr std::array<float, 5> kLookAhead{0.15f, 0.35f, 0.6f, 0.9f, 1.3f};
constexpr int kDirections = 16;
/// Seconds between two turns of the way round the boss.
constexpr float kCircleTurn = 6;
/// A person takes in the field and picks a way a few times a second, not every frame.
constexpr float kReactSeconds = 0.35f;

/// Whether any of the danger's ground lies within the view (half extents `half` about `eye`):
/// what is off the screen, a player cannot read.
bool InView(const BossDanger& d, Vec2 eye, Vec2 half) {
    for (int i = 0; i <= 4; ++i) {
        const Vec2 p = d.a + (d.b - d.a) * (float(i) / 4);
        if (std::fabs(p.x - eye.x) <= half.x + d.radius && std::fabs(p.y - eye.y) <= half.y + d.radius) return true;
    }
    return false;
}

struct Sight {
    Vec2 me, boss, centre;
    float speed = 0;
    float circleSign = 1;
    const std::vector<BossDanger>* dangers = nullptr;
    std::vector<Vec2> crowd;
};

/// What walking `dir` for the next second and a half costs: strikes first, comfort after.
float Cost(const Sight& s, Vec2 dir) {
    float cost = 0;
    for (float t : kLookAhead) {
        const Vec2 p = s.me + dir * (s.speed * t);
        const float soon = t < 0.5f ? 1.5f : 1.0f;
        for (const BossDanger& d : *s.dangers) {
            const float overlap = kBody + kClearance - d.DistanceTo(p);
            if (overlap <= 0) continue;
            // Standing there when it strikes is what hurts; passing over a mark before it lands
            // is only a risk.
            cost += overlap * soon * (d.inSeconds <= t + 0.3f ? 60.0f : 4.0f);
        }
        // The fence's flowers sting on touch.
        const float fence = (p - s.centre).Length() - (EnemiesController::FenceRadius - 1);
        if (fence > 0) cost += 60 * fence * soon;
        if (t <= 0.6f)
            for (Vec2 e : s.crowd) {
                const float near = 1.3f - (p - e).Length();
                if (near > 0) cost += 6 * near * soon;
            }
    }
    const Vec2 after = s.me + dir * (s.speed * 0.6f);
    const Vec2 fromBoss = after - s.boss;
    const float dist = fromBoss.Length();
    cost += 0.6f * (dist - kKeepDistance) * (dist - kKeepDistance) / kKeepDistance;
    if (dist > 0.01f) {
        const Vec2 radial = fromBoss * (1 / dist);
        const Vec2 around{-radial.y * s.circleSign, radial.x * s.circleSign};
        cost -= 0.5f * Vec2::Dot(dir, around);
    }
    const float out = (after - s.centre).Length() - kFenceComfort;
    if (out > 0) cost += 4 * out;
    // A careful player keeps moving: standing still is the easiest mark.
    if (dir.SqrLength() < 0.01f) cost += 0.4f;
    return cost;
}
}  // namespace

bool BattleBot::FightBoss(Vec2* dir) {
    EnemiesController* spawner = EnemiesController::ins;
    BaseBoss* boss = spawner ? spawner->Boss() : nullptr;
    if (!boss || !boss->IsAlive() || !Player::ins) return false;
    reactTime_ -= Time::deltaTime;
    if (reactTime_ > 0) {
        *dir = bossWay_;
        return true;
    }
    reactTime_ = kReactSeconds;

    const std::vector<BossDanger> dangers = [&] {
        std::vector<BossDanger> all = boss->Dangers();
        const Vec2 body = boss->Position2() + kBossBody;
        all.push_back({body, body, kBossBodyRadius, 0});
        const Camera* cam = Camera::main();
        if (!cam) return all;
        const Vec2 eye = cam->gameObject()->Position().xy();
        const Vec2 half{cam->HalfWidth(), cam->orthographicSize};
        std::vector<BossDanger> seen;
        for (const BossDanger& d : all)
            if (InView(d, eye, half)) seen.push_back(d);
        return seen;
    }();
    Sight s;
    s.me = GamePanel::PlayerPos();
    s.boss = boss->Position2();
    s.centre = spawner->m_BossLevel_CenterPos.xy();
    s.speed = MoveController::WalkSpeed * Player::Template().MoveSpeedRate;
    s.dangers = &dangers;
    for (BaseEnemy* e : spawner->sortEnemyList) {
        if (e == boss || e->Mass() >= kRockMass) continue;
        if (e->distance > 3.5f) break;
        s.crowd.push_back(e->Position2());
    }

    // Every few seconds turn the other way round, as a person would.
    circleTime_ -= Time::deltaTime;
    if (circleTime_ <= 0) {
        circleTime_ = kCircleTurn;
        circleSign_ = -circleSign_;
    }
    s.circleSign = circleSign_;

    Vec2 best;
    float bestCost = Cost(s, {});
    for (int i = 0; i < kDirections; ++i) {
        const float a = float(i) * (360.0f / kDirections) * kDeg2Rad;
        const Vec2 d{std::cos(a), std::sin(a)};
        const float c = Cost(s, d);
        if (c < bestCost) {
            bestCost = c;
            best = d;
        }
    }
    bossWay_ = best;
    *dir = best;
    return true;
}
