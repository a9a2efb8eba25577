#pragma once
#include "weapons/BaseBullet.h"

class Animator;

/// One cane: flies out braking, turns after sTime and comes back at full speed along the throw
/// line, piercing everything on the way out and back.
class SugarcaneBullet_New : public BaseBullet {
public:
    /// The spin; frozen while the battle is paused.
    Animator* animator = nullptr;
    /// Direction times the speed factor; shrinks while braking, not kept at unit length.
    Vec2 orientation{1, 0};
    /// Seconds since the throw.
    float attackTime = 0;
    /// End of the gentle braking and of the hard braking, seconds after the throw.
    float fTime = 0.3f;
    float sTime = 0.5f;
    bool isBack = false;

    /// args = (BaseEnemy* target), null: along the player's facing.
    void Init(BaseWeapon* weapon, const BulletArgs& args) override;
    void Update() override;
    void OnContactEnter(const Collision2D& collision) override;

    static void RegisterTemplates();
};
