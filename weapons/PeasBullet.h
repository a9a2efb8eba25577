#pragma once
#include "weapons/BaseBullet.h"

/// One pea: flies straight; a hit bounces it back a little faster until its durability is spent.
class PeasBullet : public BaseBullet {
public:
    Vec2 orientation{1, 0};
    /// Speed factor; 1.5 just after a bounce, easing back to 1. Kept across reuse.
    float speedRate = 1;
    /// Heading in degrees.
    float angle = 0;

    /// args = (Vec2 direction); without it the pea flies along the player's facing.
    void Init(BaseWeapon* weapon, const BulletArgs& args) override;
    void Update() override;
    void OnContactEnter(const Collision2D& collision) override;
    void PlayHitEffect(Vec3 pos) override;

    static void RegisterTemplates();
};
