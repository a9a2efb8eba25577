#pragma once
#include "weapons/BaseBullet.h"

/// One cactus needle: flies straight (or, evolved, curving) and pierces enemies until its
/// durability is spent.
class CactusBullet : public BaseBullet {
public:
    /// Set only on the evolved template; chooses the pool on return.
    bool isEvolution = false;
    /// Flight direction, unit length.
    Vec2 orientation{1, 0};
    bool isNeedRotate = false;
    /// Curve sense: true turns clockwise.
    bool isLeftRotate = true;
    /// Turn rate while curving, degrees per second.
    float randomAngle = 30;
    /// Current heading, degrees.
    float angle = 0;

    /// args = () straight; (bool clockwise) curving; (bool clockwise, bool startRight) curving
    /// from 45° off the facing (right when true, left when false).
    void Init(BaseWeapon* weapon, const BulletArgs& args) override;
    void Update() override;
    void OnContactEnter(const Collision2D& collision) override;
    void PlayHitEffect(Vec3 pos) override;

    static void RegisterTemplates();

private:
    void TurnToHeading();
};
