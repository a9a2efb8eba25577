#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

class BaseWeapon;
class BaseEnemy;
class Collider2D;

/// Per-projectile live values.
struct BulletInfo {
    /// Seconds left.
    float Life = 0;
    /// Hits left.
    int Durability = 0;
};

/// Loosely typed initialisation values of a projectile; each class says what they mean.
using BulletArgs = std::vector<std::any>;

/// A projectile or hit object of a weapon. Contacts arrive through the trigger hooks and are
/// routed to OnContactEnter / OnContactStay.
class BaseBullet : public Behaviour {
public:
    BaseWeapon* weapon = nullptr;
    bool isAlive = false;
    BulletInfo bulletInfo;
    /// Pool tag this projectile was taken with ("" = not pooled; OnDesObj destroys it).
    std::string poolTag;

    virtual void Init(BaseWeapon* weapon, const BulletArgs& args);
    virtual void OnContactEnter(const Collision2D& collision);
    virtual void OnContactStay(const Collision2D& collision);
    virtual void OnRepelEnemy(const Collision2D& collision);
    virtual void OnDamageEnemy(const Collision2D& collision);
    virtual void PlayHitEffect(Vec3 pos) {}
    /// Leaves the battle: back to its pool (pooled projectiles) or destroyed.
    virtual void OnDesObj();

    void OnTriggerEnter(const Collision2D& other) override;
    void OnTriggerStay(const Collision2D& other) override;
    void OnCollisionEnter(const Collision2D& other) override;

    /// The other body's enemy when it is an "Enemy" in state Alive; null otherwise.
    static BaseEnemy* AliveEnemyOf(const Collision2D& collision);
    /// Point of the other body's shape closest to this projectile (z = 0).
    Vec3 ClosestPointOf(const Collision2D& collision) const;
    /// floor(ATK × PowerRate × r × multiplier), r uniform in [0.8, 1.2].
    int RollDamage(float multiplier = 1) const;
    /// Opens a "Prop" body (installed by the props).
    static inline std::function<void(SceneObject*)> openProp;
    /// Deals RollDamage(multiplier) at the closest point; returns that point.
    Vec3 DamageEnemy(const Collision2D& collision, float multiplier = 1);
};
