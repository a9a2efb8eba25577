#pragma once
#include "weapons/BaseWeapon.h"

/// The chomper: each attack plants biting pets on the nearest enemies, all in the same frame.
class ChomperWeapon : public BaseWeapon {
public:
    /// Pets of the current attack.
    int bulletCount = 1;

    void Init() override;
    void Attack() override;
    void SetMyBulletPoolObject() override;
    void Evolution() override;
};
