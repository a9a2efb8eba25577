#include "weapons/TomatoWeapon.h"

#include <algorithm>

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemiesController.h"
#include "services/ObjectPool.h"
#include "weapons/TomatoBullet.h"
#include "weapons/WeaponGeometry.h"

namespace {
constexpr float kTargetRange = 5.5f;
constexpr float kRingRadius = 3.5f;
}  // namespace

void TomatoWeapon::Init() {
    m_weapon_type = WeaponType::HolyWater;
    BaseWeapon::Init();
}

void TomatoWeapon::SetMyBulletPoolObject() { ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_TOMATO, 10); }

void TomatoWeapon::Evolution() {
    EvolveTo(WeaponType::Super_HolyWater);
    ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_TOMATO_SUPER, 32);
}

Vec3 TomatoWeapon::TargetOf(int i, int n) const {
    const Vec2 player = PlayerPosition().xy();
    if (weaponInfo.IsEvolved) {
        // Whole-degree steps one past an even share: four tomatoes land at 0°, 91°, 182°, 273°.
        const float step = float(360 / std::max(n, 1) + 1);
        return Vec3(player + WeaponGeometry::Rotated({0, 1}, step * float(i)) * kRingRadius, 0);
    }
    if (i == 0 && EnemiesController::ins)
        if (BaseEnemy* e = EnemiesController::ins->GetRandomEnemyInLimitDistance(kTargetRange)) return Vec3(e->Position2(), 0);
    return Vec3(WeaponGeometry::RandomPointInView(player), 0);
}

void TomatoWeapon::Attack() {
    const int n = ShotCount();
    const std::string& tag = weaponInfo.IsEvolved ? Dx_Config::BULLET_TOMATO_SUPER : Dx_Config::BULLET_TOMATO;
    for (int i = 0; i < n; ++i) {
        const Vec3 target = TargetOf(i, n);
        SceneObject* obj = ObjectPool::GetInstance()->GetObject(tag);
        if (!obj) continue;
        if (GamePanel::ins) obj->SetParent(GamePanel::ins->weaponParent, false);
        auto* tomato = obj->GetComponent<TomatoBullet>();
        if (!tomato) continue;
        tomato->poolTag = tag;
        tomato->Init(this, {target});
        NoteShot();
    }
}
