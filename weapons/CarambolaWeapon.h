#pragma once
#include "weapons/VolleyWeapon.h"

/// The carambola: a volley of star fruits that bounce off the edges of the view and off rocks.
class CarambolaWeapon : public VolleyWeapon {
public:
    void Init() override;
    void Shot(int index) override;
    void SetMyBulletPoolObject() override;
};
