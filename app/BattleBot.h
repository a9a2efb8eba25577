#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

class Button;
class SceneObject;

/// A built-in player for headless runs: presses the start button, steers away from crowds and
/// towards gems and chickens through the game controller's stick, and presses a choice on any
/// screen that offers one. It never moves the player itself.
class BattleBot : public Behaviour {
public:
    /// Seconds a screen must have been showing before the bot presses one of its buttons.
    float readSeconds = 0.6f;

    void Update() override;
    void OnDisable() override;

    /// The direction a person would steer now (y up); zero when standing is fine.
    Vec2 ChooseDirection();

private:
    void PressScreens();
    void Steer();
    Button* ChooseButton(SceneObject* screen);
    /// Steering while a boss fights: true with `dir` set, false when there is no boss to fight.
    bool FightBoss(Vec2* dir);

    std::string lastScreen_;
    float screenTime_ = 0;
    Vec2 lastPos_;
    float stuckTime_ = 0;
    float detourTime_ = 0;
    float wanderAngle_ = 0;
    Vec2 detour_;
    /// +1 or -1: which way round the boss the bot circles.
    float circleSign_ = 1;
    float circleTime_ = 0;
};
