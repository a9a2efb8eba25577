/*
 * Sets the animator's speed from the pause flag on each update and switches the fire object on two
 * named animation events.
 */
#include "weapons/TomatoAnimatorCtrl.h"

#include "core/GameConfig.h"
#include "platform/Animator.h"

void TomatoAnimatorCtrl::Update() {
    if (animator) animator->speed = GameConfig::IsPause ? 0.0f : 1.0f;
}

void TomatoAnimatorCtrl::OnAnimationEvent(const std::string& name) {
    if (!fire) return;
    if (name == "OnShowFire") fire->SetActive(true);
    else if (name == "OnHideFire") fire->SetActive(false);
}
