/*
 * Picks the targets once per attack and spends them one at a time as the volley runs. Attack fixes
 * the volley size and fills enemys with the nearest enemies, leaving the remaining slots unheld;
 * the base class then calls Shot for each index. A held slot follows its enemy until the bomb is
 * placed, while an unheld one gets a random point.
 */
#include "weapons/WatermelonWeapon.h"

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemiesController.h"
#include "services/ObjectPool.h"
#include "weapons/WatermelonBullet_NorParent.h"
#include "weapons/WeaponGeometry.h"

namespace {
constexpr float kTargetRange = 5.5f;
}  // namespace

Vec2 WatermelonWeapon::Target::Where() const {
    BaseEnemy* e = enemy.get();
    // The use count tells a reused enemy from the one chosen: if it was 3 at the attack and is 4
    // now, the bomb goes to seenAt instead of chasing the newcomer.
    return e && e->useCount() == use ? e->Position2() : seenAt;
}

void WatermelonWeapon::Init() {
    m_weapon_type = WeaponType::Axe;
    BaseWeapon::Init();
}

void WatermelonWeapon::SetMyBulletPoolObject() {
    ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_WATERMELON, 20);
}

void WatermelonWeapon::Evolution() {
    EvolveTo(WeaponType::Super_Watermelon);
    ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_WATERMELON_MINI, 60);
    ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_WATERMELON_SUPER, 20);
}

void WatermelonWeapon::Attack() {
    bulletCount = ShotCount();
    // One slot per shot, so Shot can index by shot number even when fewer enemies were found. With
    // 5 shots and 2 enemies, slots 2 to 4 stay unheld.
    enemys.assign(size_t(std::max(bulletCount, 0)), Target{});
    if (EnemiesController::ins && bulletCount > 0) {
        EnemiesController::ins->GetNearestEnemyArrInLimitDistance(bulletCount, kTargetRange, scratch_);
        for (size_t i = 0; i < scratch_.size() && i < enemys.size(); ++i)
            if (BaseEnemy* e = scratch_[i]) enemys[i] = {Ref<BaseEnemy>(e), e->useCount(), e->Position2(), true};
    }
    VolleyWeapon::Attack();
}

void WatermelonWeapon::Shot(int index) {
    if (index >= bulletCount) return;
    // Ends the volley at the size fixed by Attack, even if ShotCount has grown since. It stands
    // before the pool lookup so that a missing bomb cannot keep the volley running.
    if (index + 1 >= bulletCount) isAtking = false;
    const std::string& tag = weaponInfo.IsEvolved ? Dx_Config::BULLET_WATERMELON_SUPER : Dx_Config::BULLET_WATERMELON;
    SceneObject* obj = ObjectPool::GetInstance()->GetObject(tag);
    if (!obj) return;
    auto* bomb = obj->GetComponent<WatermelonBullet_NorParent>();
    if (!bomb) return;
    bomb->poolTag = tag;
    bomb->Init(this, {});
    if (GamePanel::ins) obj->SetParent(GamePanel::ins->weaponParent, false);
    const Target& t = enemys[size_t(index)];
    Vec2 at;
    if (t.held) {
        at = t.Where();
    } else {
        at = WeaponGeometry::RandomPointInView(PlayerPosition().xy());
        x = at.x;
        y = at.y;
    }
    obj->SetPosition(Vec3(at, 0));
    NoteShot();
}
