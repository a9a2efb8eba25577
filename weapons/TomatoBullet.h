#pragma once
#include "weapons/BaseBullet.h"

class Animator;

/// One tomato: falls for `dropTime` onto its target, then burns as a patch that hurts every
/// enemy standing in it once per 0.25 s tick, and burns out in its last 0.22 s.
class TomatoBullet : public BaseBullet {
public:
    /// Set only on the evolved template.
    bool isSuper = false;
    /// Burst shown when an evolved tomato lands (evolved template only).
    SceneObject* super_boom = nullptr;
    /// The burst's animator, kept so the per-frame pause check need not search for it.
    Animator* superBoomAnimator = nullptr;
    /// The patch's animator; "IsEnd" plays the burn-out.
    Animator* animator = nullptr;
    /// Child holding the patch's trigger shape and picture.
    SceneObject* colliderBody = nullptr;
    /// Child showing the falling tomato.
    SceneObject* tomato = nullptr;
    /// Negative while falling; then seconds towards the next damage tick.
    float accTime = 0;
    /// Raised during the frames on which a damage tick happens.
    bool isAccumulated = false;
    /// Fall speed, world units per second.
    float dropSpeed = 10;
    float offsetSpeedX = 0;
    /// Seconds of the fall.
    float dropTime = 1;
    bool isDroped = false;
    Vec3 targetPos;
    /// Burning out: no more damage.
    bool isEnd = false;

    /// args = (Vec3 landing point).
    void Init(BaseWeapon* weapon, const BulletArgs& args) override;
    void Update() override;
    /// Contacts of the patch: hurts living enemies on tick frames only.
    void OnContactStay(const Collision2D& collision) override;

    static void RegisterTemplates();

private:
    void Land();
};
