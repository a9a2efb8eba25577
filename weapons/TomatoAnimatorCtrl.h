#pragma once
#include "platform/Behaviour.h"

class Animator;

/// Freezes the tomato patch's animation while the battle is paused and shows or hides its
/// flames when the animation says so (OnShowFire, OnHideFire).
class TomatoAnimatorCtrl : public Behaviour {
public:
    Animator* animator = nullptr;
    SceneObject* fire = nullptr;

    void Update() override;
    void OnAnimationEvent(const std::string& name) override;
};
