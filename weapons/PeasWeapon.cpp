/*
 * Fires a fan of pooled peas a short delay after each attack. Attack picks the aim and resets the
 * counters, OnUpdate waits for AtkInterval to pass, and Fire then releases the whole fan. The aim
 * is fixed at the attack, so a target that moves or dies meanwhile does not change it. A new
 * attack before the release starts the wait again.
 */
#include "weapons/PeasWeapon.h"

#include <cmath>

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemiesController.h"
#include "platform/Time.h"
#include "services/ObjectPool.h"
#include "weapons/PeasBullet.h"

namespace {
constexpr float kTargetRange = 5.5f;
constexpr float kFanStepDegrees = 10;

// Turns counterclockwise for positive angles: (1,0) by 90° becomes (0,1).
Vec2 Rotated(Vec2 v, float deg) {
    const float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void PeasWeapon::Init() {
    m_weapon_type = WeaponType::Bone;
    BaseWeapon::Init();
}

void PeasWeapon::SetMyBulletPoolObject() { ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_PEAS, 24); }

void PeasWeapon::Attack() {
    atkCount = 0;
    atkTime = 0;
    isAtking = true;
    BaseEnemy* target = EnemiesController::ins ? EnemiesController::ins->GetRandomEnemyInLimitDistance(kTargetRange) : nullptr;
    temp_Enemy = target ? target->gameObject()->handle() : ObjectHandle();
    Vec2 aim = target ? target->Position2() - PlayerPosition().xy() : PlayerFacing();
    // An enemy standing on the player gives no direction to aim along.
    if (aim.Length() < 1e-4f) aim = PlayerFacing();
    aim = aim.Normalized();
    temp_orientation = {aim.x, aim.y, 0};
}

void PeasWeapon::OnUpdate() {
    BaseWeapon::OnUpdate();
    atkTime += Time::deltaTime;
    if (!isAtking || atkTime <= weaponInfo.AtkInterval) return;
    atkTime -= weaponInfo.AtkInterval;
    Fire(true);
}

void PeasWeapon::Fire(bool isFirst) {
    const int total = ShotCount();
    if (atkCount >= total) return;
    // 0°, −10°, +10°, −20°, +20°, … around the aim.
    const float step = float((atkCount + 1) / 2) * kFanStepDegrees;
    // Odd counts go to the negative side: atkCount 3 gives (3 + 1) / 2 = 2 steps, so −20°.
    const Vec2 dir = Rotated(temp_orientation.xy(), atkCount % 2 == 1 ? -step : step);
    if (SceneObject* obj = ObjectPool::GetInstance()->GetObject(Dx_Config::BULLET_PEAS)) {
        if (GamePanel::ins) obj->SetParent(GamePanel::ins->weaponParent, false);
        obj->SetPosition(PlayerPosition());
        if (auto* b = obj->GetComponent<PeasBullet>()) {
            b->poolTag = Dx_Config::BULLET_PEAS;
            b->Init(this, {dir});
            NoteShot();
        }
    }
    // Counts even when the pool had no pea to give, so the fan still comes to an end.
    ++atkCount;
    if (atkCount >= total) {
        isAtking = false;
        return;
    }
    // Only the outer call loops, which keeps the calls from multiplying. With a total of 3 it has
    // fired pea 0, and the loop adds peas 1 and 2.
    if (isFirst)
        for (int i = 1; i < total; ++i) Fire(false);
}
