#pragma once
#include <vector>

#include "weapons/BaseBullet.h"

class Animator;
class WatermelonBullet;

/// A melon bomb placed on its target: its animation brings it down and bursts it, switching the
/// hit body's trigger on for the burst frames, and raises PlaySoundEffect and OnDesObj.
class WatermelonBullet_NorParent : public BaseBullet {
public:
    WatermelonBullet* bullet_big = nullptr;
    std::vector<Animator*> animators;
    /// Animation frames (inclusive) during which the hit body hurts.
    int hitFirstFrame = 3, hitLastFrame = 5;

    /// Scale (Range + BallisticRangeRate), mirrored at random in x.
    void Init(BaseWeapon* weapon, const BulletArgs& args) override;
    void Update() override;
    void OnAnimationEvent(const std::string& name) override;
    /// The evolved bomb splits here; the ordinary one does nothing.
    virtual void OnFission() {}
    void OnDesObj() override;

    static void RegisterTemplates();
};

/// The evolved bomb: on OnFission it splits into six fragments around itself.
class WatermelonBullet_SuperParent : public WatermelonBullet_NorParent {
public:
    void OnFission() override;
};
