#pragma once
#include "platform/Behaviour.h"

/// Turns the pointer drag (or keys, or a controller's left stick) into the player's velocity,
/// facing and walk/idle, and keeps the main camera on the player.
class MoveController : public Behaviour {
public:
    static constexpr float playerSize = 0.6f;
    /// World units per second before the player's MoveSpeedRate.
    static constexpr float WalkSpeed = 2.75f;
    /// Stick deflection below which the stick counts as released.
    static constexpr float StickDeadZone = 0.25f;

    /// A pointer drag is in progress (its start point is recorded).
    bool isDown = false;
    /// Where the current drag began, design px.
    Vec2 touchStartPos;

    void Update() override;
    void LateUpdate() override;
    void PlayerMove();
    void PlayerMove_Joystick(Vec2) {}

    /// Direction from WASD/arrows or the left stick (y up), zero when none; the pointer wins.
    static Vec2 KeyboardOrStickDirection();

private:
    void Steer(Vec2 direction);
};
