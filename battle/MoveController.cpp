/*
 * Reads input once per frame and drives Player::ins with it, choosing between a pointer drag and
 * the keys or stick. Update passes the chosen direction to Steer, which sets velocity, facing and
 * the walk state; LateUpdate then moves the main camera onto the player node. isDown and
 * touchStartPos carry a drag from one frame to the next. Both callbacks do nothing while
 * GameConfig::IsPause is set.
 */
#include "battle/MoveController.h"

#include "battle/BattleMath.h"
#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/GameConfig.h"
#include "platform/GameInput.h"
#include "platform/UI.h"
#include "platform/WorldRender.h"

void MoveController::Update() {
    if (GameConfig::IsPause) return;
    PlayerMove();
}

void MoveController::LateUpdate() {
    if (GameConfig::IsPause) return;
    Camera* cam = Camera::main();
    if (!cam || !GamePanel::ins || !GamePanel::ins->playerNode) return;
    Vec3 p = GamePanel::ins->playerNode->Position();
    cam->gameObject()->localPosition = {p.x, p.y, -8};
}

void MoveController::PlayerMove() {
    Player* player = Player::ins;
    if (!player) return;
    // A finger on a HUD button presses the button; it does not steer.
    if (!GameInput::pointerHeld || UISystem::PressBeganOnControl()) {
        isDown = false;
        Vec2 dir = KeyboardOrStickDirection();
        if (dir.x == 0 && dir.y == 0) {
            player->SetVelocity({});
            player->Idle();
            return;
        }
        Steer(dir);
        return;
    }
    // The first frame of a drag only records its start and leaves the velocity as it was; later
    // frames steer by the offset from that point.
    if (!isDown) {
        isDown = true;
        touchStartPos = GameInput::pointerPosition;
        return;
    }
    // Screen pixels run y down; the world runs y up.
    Vec2 drag = GameInput::pointerPosition - touchStartPos;
    Steer({drag.x, -drag.y});
}

void MoveController::Steer(Vec2 direction) {
    Player* player = Player::ins;
    Vec2 dir = direction.Normalized();
    player->orientation = dir;
    // The rounded direction sets speed and facing, while orientation above keeps the exact one for
    // aiming.
    Vec2 rounded = BattleMath::Round2(dir);
    player->SetVelocity(rounded * (WalkSpeed * Player::Template().MoveSpeedRate));
    player->Walk();
    player->SetFacing(rounded.x > 0);
}

Vec2 MoveController::KeyboardOrStickDirection() {
    Vec2 d;
    if (GameInput::GetKey(Key::A) || GameInput::GetKey(Key::Left)) d.x -= 1;
    if (GameInput::GetKey(Key::D) || GameInput::GetKey(Key::Right)) d.x += 1;
    if (GameInput::GetKey(Key::W) || GameInput::GetKey(Key::Up)) d.y += 1;
    if (GameInput::GetKey(Key::S) || GameInput::GetKey(Key::Down)) d.y -= 1;
    // Keys win over the stick, which is read only when they cancel out or none is held.
    if (d.x != 0 || d.y != 0) return d;
    Vec2 stick{GameInput::stick.x, -GameInput::stick.y};
    return stick.Length() >= StickDeadZone ? stick : Vec2{};
}
