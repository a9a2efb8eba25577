// The crowd pass of the enemy spawner: enemies a moving player left behind come round ahead.
#include "enemies/EnemiesController.h"

#include <algorithm>
#include <cmath>

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "enemies/Enemy.h"
#include "platform/Time.h"

namespace {
/// Seconds over which the player's heading is smoothed: a joystick flick does not turn the field.
constexpr float kHeadingSmoothing = 1.0f;
/// Below this speed the player counts as standing, and the crowd walks in by itself.
constexpr float kMovingFrom = 0.5f;
/// The crowd's share in view is sampled over these minutes of a run.
constexpr float kSampleFrom = 5 * 60, kSampleTo = 28 * 60;
constexpr float kInViewMargin = 2;
constexpr float kRockMassFrom = 999;

bool WithinView(Vec2 offset, float margin) {
    return std::fabs(offset.x) <= GameConfig::ViewWidth + margin && std::fabs(offset.y) <= GameConfig::ViewHeight + margin;
}
}  // namespace

void EnemiesController::ResetCrowd() {
    crowdMoved = 0;
    poolFullCount = 0;
    playerMotion = {};
    havePlayerPos_ = false;
    crowdShareSum_ = 0;
    crowdSamples_ = 0;
}

bool EnemiesController::IsLeftBehind(const Enemy& e, Vec2 player, Vec2 heading) {
    // A Focus group flies its own line past the player, a wreath closes its own ring, and rocks
    // are the boss's fence.
    if (!e.IsAlive() || e.formation != GenerateType::Disperse || e.moveType != MoveType::Trace ||
        e.Mass() >= kRockMassFrom)
        return false;
    const Vec2 offset = e.Position2() - player;
    return !WithinView(offset, CrowdFarMargin) && offset.x * heading.x + offset.y * heading.y < 0;
}

Vec3 EnemiesController::PosAheadOfPlayer(Vec2 heading) {
    // The spawn frame is symmetric about the player: a point behind mirrors to one ahead.
    const Vec2 P = GamePanel::PlayerPos();
    Vec3 p = PosAroundPlayer();
    const Vec2 offset(p.x - P.x, p.y - P.y);
    if (offset.x * heading.x + offset.y * heading.y < 0) p = Vec3(P.x - offset.x, P.y - offset.y, 0);
    return p;
}

int EnemiesController::CountInView(int* alive) const {
    const Vec2 P = GamePanel::PlayerPos();
    int in = 0, all = 0;
    for (const Enemy* e : enemyPool) {
        if (!e->IsAlive()) continue;
        ++all;
        if (WithinView(e->Position2() - P, kInViewMargin)) ++in;
    }
    if (alive) *alive = all;
    return in;
}

void EnemiesController::KeepCrowdInView() {
    const Vec2 P = GamePanel::PlayerPos();
    const float dt = Time::deltaTime;
    if (havePlayerPos_ && dt > 0) {
        const Vec2 v = (P - lastPlayerPos_) * (1 / dt);
        const float k = std::min(1.0f, dt / kHeadingSmoothing);
        playerMotion += (v - playerMotion) * k;
    }
    lastPlayerPos_ = P;
    havePlayerPos_ = true;
    if (Dx_Config::isBossLevel || isCallBoss) return;

    const float speed = playerMotion.Length();
    if (speed >= kMovingFrom) {
        const Vec2 heading = playerMotion * (1 / speed);
        for (Enemy* e : enemyPool) {
            if (!IsLeftBehind(*e, P, heading)) continue;
            // Same enemy, same hit points and kind: only its place changes.
            e->gameObject()->SetPosition(PosAheadOfPlayer(heading));
            e->distance = (P - e->Position2()).Length();
            ++crowdMoved;
        }
    }

    const float t = GameTime();
    if (t < kSampleFrom || t > kSampleTo) return;
    int alive = 0;
    const int in = CountInView(&alive);
    if (alive == 0) return;
    crowdShareSum_ += double(in) / alive;
    ++crowdSamples_;
}
