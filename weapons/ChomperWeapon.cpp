#include "weapons/ChomperWeapon.h"

#include <vector>

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemiesController.h"
#include "platform/Rng.h"
#include "services/ObjectPool.h"
#include "weapons/ChomperPet.h"

namespace {
constexpr float kTargetRange = 5.5f;
/// Half the side of the square around the player where pets without a target are planted.
constexpr float kScatter = 4.2f;
}  // namespace

void ChomperWeapon::Init() {
    m_weapon_type = WeaponType::Lightning;
    BaseWeapon::Init();
}

void ChomperWeapon::SetMyBulletPoolObject() {
    ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_PET_CHOMPER_MELEE, 20);
}

void ChomperWeapon::Evolution() {
    EvolveTo(WeaponType::Super_Chomper);
    ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_PET_CHOMPER_SUPER, 20);
    ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_CHOMPER, 60);
}

void ChomperWeapon::Attack() {
    bulletCount = ShotCount();
    std::vector<BaseEnemy*> targets;
    if (EnemiesController::ins) EnemiesController::ins->GetNearestEnemyArrInLimitDistance(bulletCount, kTargetRange, targets);
    const std::string& tag = weaponInfo.IsEvolved ? Dx_Config::BULLET_PET_CHOMPER_SUPER : Dx_Config::BULLET_PET_CHOMPER_MELEE;
    SceneObject* parent = GamePanel::ins ? GamePanel::ins->weaponParent : nullptr;
    const Vec3 player = PlayerPosition();
    for (int i = 0; i < bulletCount; ++i) {
        SceneObject* obj = ObjectPool::GetInstance()->GetObject(tag);
        if (!obj) continue;
        auto* pet = obj->GetComponent<ChomperPet>();
        if (!pet) continue;
        pet->poolTag = tag;
        pet->Init(this, {});
        if (parent) obj->SetParent(parent, false);
        BaseEnemy* target = size_t(i) < targets.size() ? targets[size_t(i)] : nullptr;
        Vec3 at = target ? Vec3(target->Position2(), 0) : player;
        if (!target) {
            // Near the player, not the world's origin: the field is endless, and a spot fixed to
            // the origin would soon be far off screen.
            at.x += Rng::Global().Range(-kScatter, kScatter);
            at.y += Rng::Global().Range(-kScatter, kScatter);
        }
        obj->SetPosition(at);
        NoteShot();
    }
}
