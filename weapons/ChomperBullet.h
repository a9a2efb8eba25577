#pragma once
#include "weapons/BaseBullet.h"

/// A seed of the evolved chomper: flies straight and is spent on its first enemy.
class ChomperBullet : public BaseBullet {
public:
    Vec3 orientation{1, 0, 0};
    /// Heading in degrees.
    float angle = 0;

    /// args = (Vec3 direction); a direction of length ≤ 0.01 means +x.
    void Init(BaseWeapon* weapon, const BulletArgs& args) override;
    void Update() override;
    void OnContactEnter(const Collision2D& collision) override;

    static void RegisterTemplates();
};
