// The bot against a boss: stay within the weapons' reach of it but out of its bite, circle it,
// step out of every strike its warnings announce, and keep well inside the fence.
#include <cmath>

#include "app/BattleBot.h"
#include "battle/GamePanel.h"
#include "enemies/BaseBoss.h"
#include "enemies/EnemiesController.h"
#include "platform/Rng.h"
#include "platform/Time.h"

namespace {
/// The pepper picks targets within 5.5 units; the boss's fog reaches about 3.
constexpr float kKeepDistance = 4.6f;
constexpr float kDangerMargin = 1.1f;
constexpr float kFenceComfort = 10.5f;
constexpr float kCrowdRange = 2.5f;
constexpr float kRockMass = 999;

/// Away from the nearest point of the danger; across a line when standing on it.
Vec2 AwayFrom(const BossDanger& d, Vec2 me) {
    const Vec2 ab = d.b - d.a;
    const float len2 = ab.SqrLength();
    const float t = len2 > 0 ? std::fmax(0.0f, std::fmin(1.0f, Vec2::Dot(me - d.a, ab) / len2)) : 0.0f;
    Vec2 v = me - (d.a + ab * t);
    if (v.SqrLength() < 1e-4f) v = len2 > 0 ? Vec2{-ab.y, ab.x} : Vec2{1, 0};
    return v.Normalized();
}
}  // namespace

bool BattleBot::FightBoss(Vec2* dir) {
    EnemiesController* spawner = EnemiesController::ins;
    BaseBoss* boss = spawner ? spawner->Boss() : nullptr;
    if (!boss || !boss->IsAlive()) return false;
    const float dt = Time::deltaTime;
    const Vec2 me = GamePanel::PlayerPos();

    Vec2 dodge;
    for (const BossDanger& d : boss->Dangers()) {
        const float gap = d.DistanceTo(me);
        if (gap > kDangerMargin) continue;
        // What lands soon matters more than what lands later.
        const float urgency = d.inSeconds < 1.5f ? 3.0f : 1.5f;
        dodge += AwayFrom(d, me) * ((kDangerMargin - gap) / kDangerMargin * urgency);
    }

    Vec2 crowd;
    for (BaseEnemy* e : spawner->sortEnemyList) {
        if (e == boss || e->Mass() >= kRockMass) continue;
        if (e->distance > kCrowdRange) break;
        Vec2 d = me - e->Position2();
        const float len = std::fmax(d.Length(), 0.2f);
        crowd += d * (1.0f / (len * len));
    }

    const Vec2 toMe = me - boss->Position2();
    const float dist = std::fmax(toMe.Length(), 0.01f);
    const Vec2 radial = toMe * (1.0f / dist);
    Vec2 keep = radial * ((kKeepDistance - dist) * 0.8f);

    // Every few seconds turn the other way round, as a person would; near the fence, back in.
    circleTime_ -= dt;
    if (circleTime_ <= 0) {
        circleTime_ = Rng::Global().Range(4.0f, 7.0f);
        circleSign_ = -circleSign_;
    }
    const Vec2 fromCentre = me - spawner->m_BossLevel_CenterPos.xy();
    const float out = fromCentre.Length() - kFenceComfort;
    Vec2 fence;
    if (out > 0) fence = fromCentre.Normalized() * (-out);

    Vec2 want;
    if (dodge.SqrLength() > 0) {
        // Standing in a strike: leave it first, circling would only fight the dodge.
        want = dodge * 2 + keep * 0.3f + fence + crowd;
    } else {
        const Vec2 around{-radial.y * circleSign_, radial.x * circleSign_};
        want = keep + around * 0.7f + fence + crowd * 1.5f;
    }
    *dir = want.SqrLength() < 0.01f ? Vec2{} : want.Normalized();
    return true;
}
