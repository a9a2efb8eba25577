/*
 * Takes one cane from the pool per Shot, places it at the player and lets its Init aim it. The
 * target is looked up anew for each cane, so a volley can split when the nearest enemy changes.
 */
#include "weapons/SugarcaneWeapon.h"

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "enemies/EnemiesController.h"
#include "services/ObjectPool.h"
#include "weapons/SugarcaneBullet_New.h"

namespace {
constexpr float kTargetRange = 5.5f;
}  // namespace

void SugarcaneWeapon::Init() {
    // Must precede BaseWeapon::Init, which loads this type's configuration.
    m_weapon_type = WeaponType::Cross;
    BaseWeapon::Init();
}

void SugarcaneWeapon::SetMyBulletPoolObject() { ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_SUPARCANE, 30); }

void SugarcaneWeapon::Shot(int) {
    SceneObject* obj = ObjectPool::GetInstance()->GetObject(Dx_Config::BULLET_SUPARCANE);
    if (!obj) return;
    if (GamePanel::ins) obj->SetParent(GamePanel::ins->weaponParent, false);
    obj->SetPosition(PlayerPosition());
    auto* cane = obj->GetComponent<SugarcaneBullet_New>();
    if (!cane) return;
    BaseEnemy* target = EnemiesController::ins ? EnemiesController::ins->GetNearestEnemyInLimitDistance(kTargetRange) : nullptr;
    cane->poolTag = Dx_Config::BULLET_SUPARCANE;
    cane->Init(this, {target});
    NoteShot();
}
