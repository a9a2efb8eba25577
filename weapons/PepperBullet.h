#pragma once
#include "weapons/BaseBullet.h"

class Animator;
class CircleCollider2D;

/// One pepper: circles the player while growing, then flies at its target and bursts on the first
/// thing it hits. The small peppers of the evolved pepper fly straight from a burst.
class PepperBullet : public BaseBullet {
public:
    Animator* animator = nullptr;
    CircleCollider2D* collider = nullptr;
    /// Set only on the small template.
    bool isMiniBullet = false;
    Vec3 orientation{0, 1, 0};
    int bulletIndex = 0;
    /// Orbit angle in radians while circling; heading in degrees once launched.
    float angle = 0;
    float radius = 1.2f;
    float waitTime = 0.1f;
    bool isSetTarget = false;
    float m_range = 1;
    float rangeRate = 1;
    float flySpeed = 8;
    bool isExplode = false;
    /// Animation parameters "IsAtk" and "IsExplode".
    bool IsAtk = false, IsExplode = false;

    /// args = (false, int ring index) for a circling pepper, (true, Vec3 direction) for a straight one.
    void Init(BaseWeapon* weapon, const BulletArgs& args) override;
    void Update() override;
    /// Launch at `targetEnemy` (null: along the player's facing).
    void SetTarget(class BaseEnemy* targetEnemy);
    void Sputtering(int count);
    void SetIsExplode();
    void OnContactEnter(const Collision2D& collision) override;
    void OnDamageEnemy(const Collision2D& collision) override;
    void PlayHitEffect(Vec3 pos) override;
    void OnDesObj() override;

    static void RegisterTemplates();

private:
    void ApplyAnimState();
    void PlaceOnOrbit();
};
