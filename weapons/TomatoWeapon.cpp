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
constexpr float kFallSeconds = 1;  // TomatoBullet::dropTime
constexpr float kContactGap = 0.6f;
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
    // Each tomato of a volley falls on one of the nearest enemies first: those are about to bite,
    // and a still player is surrounded by them.
    if (EnemiesController::ins) {
        std::vector<BaseEnemy*> near = EnemiesController::ins->GetNearestEnemyArrInLimitDistance(n, kTargetRange);
        near.erase(std::remove(near.begin(), near.end(), nullptr), near.end());
        if (!near.empty()) {
            // A tomato falls for a second: it lands where the enemy will be, walking at the player.
            const BaseEnemy* e = near[size_t(i) % near.size()];
            const Vec2 to = player - e->Position2();
            const float lead = std::min(e->enemyInfo.Speed * kFallSeconds, std::max(0.0f, to.Length() - kContactGap));
            return Vec3(e->Position2() + (to.Length() > 1e-3f ? to.Normalized() * lead : Vec2{}), 0);
        }
    }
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
