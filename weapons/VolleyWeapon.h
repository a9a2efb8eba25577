#pragma once
#include "weapons/BaseWeapon.h"

/// A weapon whose attack is a volley: Count + ExtraBulletCount shots, one every AtkInterval,
/// the first AtkInterval after the attack.
class VolleyWeapon : public BaseWeapon {
public:
    bool isAtking = false;
    int atkCount = 0;
    float atkTime = 0;

    void Attack() override;
    void OnUpdate() override;
    /// One shot of the volley; `index` counts from 0.
    virtual void Shot(int index) {}
};
