#pragma once
#include <string>

#include "platform/Behaviour.h"

class Animator;
class SpriteRenderer;

/// A one-shot frame effect: invisible until played, hidden again when its state has ended.
class FxSprite : public Behaviour {
public:
    Animator* animator = nullptr;
    SpriteRenderer* sprite = nullptr;
    /// Animation set loaded at the first Play.
    std::string set;

    void Update() override;
    /// Plays the state from its start (a null effect does nothing).
    static void Play(Animator* animator, const std::string& state);
};
