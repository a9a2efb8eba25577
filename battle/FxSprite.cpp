/*
 * Freezes a one-shot effect while the battle is paused and hides it once its animation has
 * finished.
 */
#include "battle/FxSprite.h"

#include "core/GameConfig.h"
#include "platform/Animator.h"
#include "platform/WorldRender.h"

void FxSprite::Update() {
    if (!animator || !sprite) return;
    animator->speed = GameConfig::IsPause ? 0.0f : 1.0f;
    sprite->SetEnabled(!animator->controller().empty() && !animator->IsFinished());
}

void FxSprite::Play(Animator* animator, const std::string& state) {
    if (!animator) return;
    auto* fx = animator->gameObject()->GetComponent<FxSprite>();
    // Loads the set once; later plays reuse the controller.
    if (animator->controller().empty() && fx) animator->SetController(fx->set);
    animator->Play(state);
    if (fx && fx->sprite) fx->sprite->SetEnabled(true);
}
