/*
 * Spreads one attack over many updates: Attack resets the counters, then OnUpdate calls Shot each
 * time the timer passes AtkInterval.
 */
#include "weapons/VolleyWeapon.h"

#include "platform/Time.h"

void VolleyWeapon::Attack() {
    isAtking = true;
    atkCount = 0;
    atkTime = 0;
}

void VolleyWeapon::OnUpdate() {
    BaseWeapon::OnUpdate();
    atkTime += Time::deltaTime;
    if (!isAtking || atkTime <= weaponInfo.AtkInterval) return;
    atkTime -= weaponInfo.AtkInterval;
    Shot(atkCount);
    if (++atkCount >= ShotCount()) isAtking = false;
}
