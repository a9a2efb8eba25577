#pragma once
#include "weapons/BaseBullet.h"

class Collider2D;

/// The hit body of a melon bomb or fragment: its trigger is on only during the burst frames,
/// and every living enemy it meets then takes one hit and a push.
class WatermelonBullet : public BaseBullet {
public:
    Collider2D* collider = nullptr;

    /// Only stores the weapon; the burst animation switches the trigger.
    void Init(BaseWeapon* weapon, const BulletArgs& args) override;
    void OnContactEnter(const Collision2D& collision) override;
    void SetHitting(bool on);
};
