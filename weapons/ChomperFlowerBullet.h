#pragma once
#include <string>

#include "weapons/BaseBullet.h"

class Animator;
class CircleCollider2D;
class ChomperPetSuper;

/// The biting part of a chomper pet's head: its trigger shape is live only on the bite frames of
/// the head's bite animation, and hurts the enemies it closes on.
class ChomperFlowerBullet : public BaseBullet {
public:
    /// The evolved pet this head belongs to; null on the ordinary template.
    ChomperPetSuper* m_parent = nullptr;
    /// The head's animator and the bite state whose frames enable the shape.
    Animator* animator = nullptr;
    std::string biteState;
    CircleCollider2D* biteShape = nullptr;

    /// Frames of the bite state on which the shape is live.
    static constexpr int kFirstBiteFrame = 1, kLastBiteFrame = 2;

    void Init(BaseWeapon* weapon, const BulletArgs& args) override;
    void Update() override;
    void OnContactEnter(const Collision2D& collision) override;
    void OnAnimationEvent(const std::string& name) override;
    void OnDesObj() override;
};

/// Sits beside the evolved head's animator and relays its OnFire to the pet.
class ChomperPetFlower : public BaseBullet {
public:
    ChomperPetSuper* m_parent = nullptr;

    void OnAnimationEvent(const std::string& name) override;
    void OnDesObj() override {}
};
