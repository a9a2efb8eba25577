/*
 * Holds what a weapon's projectiles have in common: setup from the weapon, contact routing,
 * damage, knockback and removal. Trigger and collision entries both lead to the virtual
 * OnContactEnter. The base contact handlers react only to "Prop" bodies; overrides can use the
 * enemy helpers here to add hits.
 */
#include "weapons/BaseBullet.h"

#include <cmath>

#include "battle/BattleMath.h"
#include "enemies/BaseEnemy.h"
#include "platform/Physics2D.h"
#include "platform/Rng.h"
#include "services/ObjectPool.h"
#include "weapons/BaseWeapon.h"

void BaseBullet::Init(BaseWeapon* w, const BulletArgs&) {
    weapon = w;
    isAlive = true;
    // The bonus is added, not multiplied: range 1 with rate 0.2 gives scale 1.2. Without a weapon
    // the scale is 1 and the durability 0. Life is not set here, so a reused projectile keeps its
    // last value until other code changes it.
    const float s = w ? w->weaponInfo.Range + BaseWeapon::Stats().BallisticRangeRate : 1;
    gameObject()->localScale = {s, s, 1};
    bulletInfo.Durability = w ? w->weaponInfo.Durability : 0;
}

void BaseBullet::OnTriggerEnter(const Collision2D& other) { OnContactEnter(other); }
void BaseBullet::OnTriggerStay(const Collision2D& other) { OnContactStay(other); }
void BaseBullet::OnCollisionEnter(const Collision2D& other) { OnContactEnter(other); }

void BaseBullet::OnContactEnter(const Collision2D& collision) {
    if (collision.tag != "Prop") return;
    if (openProp) openProp(collision.gameObject);
    PlayHitEffect(ClosestPointOf(collision));
}

void BaseBullet::OnContactStay(const Collision2D& collision) {
    // Unlike the enter handler, this plays no hit effect, which would otherwise repeat for as long
    // as the contact lasts.
    if (collision.tag == "Prop" && openProp) openProp(collision.gameObject);
}

BaseEnemy* BaseBullet::AliveEnemyOf(const Collision2D& collision) {
    if (collision.tag != "Enemy" || !collision.gameObject) return nullptr;
    BaseEnemy* e = collision.gameObject->GetComponentInParent<BaseEnemy>();
    return e && e->IsAlive() ? e : nullptr;
}

Vec3 BaseBullet::ClosestPointOf(const Collision2D& collision) const {
    const Vec2 me = gameObject()->Position().xy();
    if (!collision.collider) return Vec3(me, 0);
    return Vec3(collision.collider->ClosestPoint(me), 0);
}

int BaseBullet::RollDamage(float multiplier) const {
    if (!weapon) return 0;
    const float r = Rng::Global().Range(0.8f, 1.2f);
    // ATK 10 with PowerRate 1.5 and a roll of 1.1 gives 16.5, floored to 16. Each call rolls anew.
    return int(std::floor(weapon->weaponInfo.ATK * BaseWeapon::Stats().PowerRate * r * multiplier));
}

Vec3 BaseBullet::DamageEnemy(const Collision2D& collision, float multiplier) {
    const Vec3 p = ClosestPointOf(collision);
    // Checks neither the tag nor whether the enemy is alive; AliveEnemyOf does both.
    BaseEnemy* e = collision.gameObject ? collision.gameObject->GetComponentInParent<BaseEnemy>() : nullptr;
    if (!e) return p;
    if (weapon) weapon->HurtEnemy(e, RollDamage(multiplier), p);
    else e->Damaged(RollDamage(multiplier), p);
    return p;
}

void BaseBullet::OnDamageEnemy(const Collision2D& collision) { DamageEnemy(collision); }

void BaseBullet::OnRepelEnemy(const Collision2D& collision) {
    if (!weapon || !collision.gameObject) return;
    BaseEnemy* e = collision.gameObject->GetComponentInParent<BaseEnemy>();
    if (!e || !e->rigidbody) return;
    const Vec3 p = ClosestPointOf(collision);
    // Points from the contact point to the enemy, so the force pushes it away; a RepelForce of 2
    // scales the direction by 500.
    const Vec2 d = BattleMath::RoundedDirection(e->Position2() - p.xy());
    e->rigidbody->AddForce(d * (weapon->weaponInfo.RepelForce * 250));
}

void BaseBullet::OnDesObj() {
    if (poolTag.empty()) {
        gameObject()->Destroy();
        return;
    }
    isAlive = false;
    // An inactive pooled projectile is already queued; a second return would hand it out twice.
    if (!gameObject()->activeSelf()) return;
    ObjectPool::GetInstance()->DesObject(poolTag, gameObject());
}
