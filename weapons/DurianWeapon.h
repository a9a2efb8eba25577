#pragma once
#include "platform/SceneObject.h"
#include "weapons/BaseWeapon.h"

class DurianBullet;

/// The durian: one spiky aura that follows the player and hits every enemy inside it once per
/// cooldown. The aura is made at the first attack and lives for the run.
class DurianWeapon : public BaseWeapon {
public:
    /// The aura; none until the first attack. Owned by the battle's projectile parent.
    Ref<DurianBullet> m_bullet;

    void Init() override;
    void Attack() override;
    void Upgrade() override;
    void OnDestroy() override;
};
