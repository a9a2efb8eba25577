#pragma once
#include <vector>

#include "weapons/BaseBullet.h"

class Animator;
class WatermelonBullet;

/// A fragment of an evolved bomb: its chunk (`bulletTF`) flies out from the bomb to the
/// fragment's spot, then the animation bursts it there.
class WatermelonBullet_MiniParent : public BaseBullet {
public:
    WatermelonBullet* bullet_ = nullptr;
    std::vector<Animator*> animators;
    /// The flying chunk.
    SceneObject* bulletTF = nullptr;
    /// Heading of the chunk, degrees.
    float angle = 0;
    Vec3 direction;
    int hitFirstFrame = 4, hitLastFrame = 6;

    /// args = (Vec3 centre of the bomb it split from).
    void Init(BaseWeapon* weapon, const BulletArgs& args) override;
    void Update() override;
    void OnAnimationEvent(const std::string& name) override;
};
