#pragma once
#include "weapons/BaseWeapon.h"

/// The walnut: each attack sets a ring of walnuts rolling clockwise around the player for their
/// life. Rings of earlier attacks keep circling until their own life ends.
class WalnutWeapon : public BaseWeapon {
public:
    int bulletCount = 1;

    void Init() override;
    void Attack() override;
    void SetMyBulletPoolObject() override;
};
