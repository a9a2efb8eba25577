#pragma once
#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "weapons/BaseWeapon.h"

/// The peas: each attack aims a fan of peas at a random nearby enemy; the whole fan leaves in one
/// frame, AtkInterval after the attack.
class PeasWeapon : public BaseWeapon {
public:
    bool isAtking = false;
    int atkCount = 0;
    float atkTime = 0;
    /// The enemy aimed at by the current attack (may be gone by the time the fan leaves).
    ObjectHandle temp_Enemy;
    /// Aim of the current attack, unit length.
    Vec3 temp_orientation{1, 0, 0};

    void Init() override;
    void OnUpdate() override;
    void Attack() override;
    /// One pea of the fan; the first call of a frame releases the rest of it too.
    void Fire(bool isFirst);
    void SetMyBulletPoolObject() override;
};
