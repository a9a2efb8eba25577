#pragma once
#include "weapons/BaseBullet.h"

class BoxCollider2D;

/// One star fruit: flies for its whole life, bouncing off the view box around the player and off
/// barriers, piercing every enemy it passes.
class CarambolaBullet : public BaseBullet {
public:
    /// Flight direction, unit length.
    Vec2 orientation{1, 0};
    /// Child showing the fruit; spun by the code.
    SceneObject* carambolaObj = nullptr;

    /// args = (int index in the volley): the first fruit aims at the nearest enemy, the others
    /// fly in random directions.
    void Init(BaseWeapon* weapon, const BulletArgs& args) override;
    void Update() override;
    void OnContactEnter(const Collision2D& collision) override;
    void PlayHitEffect(Vec3 pos) override;
    void OnDesObj() override;

    /// Turns the fruit back into the view box centred on `center` with half extents `half`.
    void BounceOffView(Vec2 center, Vec2 half);
    /// Turns the fruit off a barrier box hit by it.
    void BounceOffBox(const BoxCollider2D& box);

    static void RegisterTemplates();

private:
    void RepelFromPlayer(const Collision2D& collision);
};
