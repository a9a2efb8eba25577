#pragma once
#include "weapons/BaseWeapon.h"

/// The tomato: each attack drops Count tomatoes at once; each falls for a second and leaves a
/// burning patch. The first aims at a random nearby enemy, the rest scatter over the view;
/// evolved, they land in a ring around the player.
class TomatoWeapon : public BaseWeapon {
public:
    void Init() override;
    void Attack() override;
    void SetMyBulletPoolObject() override;
    void Evolution() override;

    /// Landing point of tomato `i` of `n` in this attack.
    Vec3 TargetOf(int i, int n) const;
};
