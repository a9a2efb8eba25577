#pragma once
#include "weapons/VolleyWeapon.h"

/// The sugarcane: a volley of canes thrown like boomerangs at the nearest enemy.
class SugarcaneWeapon : public VolleyWeapon {
public:
    void Init() override;
    void Shot(int index) override;
    void SetMyBulletPoolObject() override;
};
