/*
 * Turns contacts with living enemies into damage and a push; the owning bomb or fragment opens the
 * trigger through SetHitting.
 */
#include "weapons/WatermelonBullet.h"

#include "platform/Physics2D.h"

void WatermelonBullet::Init(BaseWeapon* w, const BulletArgs&) { weapon = w; }

void WatermelonBullet::SetHitting(bool on) {
    // Owners call this on every update, so only real changes reach the collider.
    if (collider && collider->enabled() != on) collider->SetEnabled(on);
}

void WatermelonBullet::OnContactEnter(const Collision2D& collision) {
    BaseBullet::OnContactEnter(collision);
    if (!AliveEnemyOf(collision)) return;
    OnDamageEnemy(collision);
    OnRepelEnemy(collision);
}
