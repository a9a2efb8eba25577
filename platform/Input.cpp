/*
 * Folds raw input events into the static state that game code reads during a tick. BeginTick has
 * to run before the tick's events reach Apply, since it clears the one-tick flags; held keys,
 * pointer position, stick and the quit request carry over.
 */
#include "platform/GameInput.h"

void GameInput::BeginTick() {
    pointerDown = pointerUp = false;
    for (auto& k : keysPressed) k = false;
    for (auto& k : keysReleased) k = false;
}

void GameInput::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            pointerHeld = true;
            pointerDown = true;
            pointerPosition = e.position;
            break;
        case InputEvent::Type::PointerMove: pointerPosition = e.position; break;
        // pointerDown is left alone, so a tap that starts and ends within one tick shows both down
        // and up, with pointerHeld false.
        case InputEvent::Type::PointerUp:
            pointerHeld = false;
            pointerUp = true;
            pointerPosition = e.position;
            break;
        case InputEvent::Type::KeyDown:
            // Repeated KeyDown events of a held key do not count as new presses.
            if (!keysHeld[int(e.key)]) keysPressed[int(e.key)] = true;
            keysHeld[int(e.key)] = true;
            break;
        case InputEvent::Type::KeyUp:
            keysHeld[int(e.key)] = false;
            keysReleased[int(e.key)] = true;
            break;
        case InputEvent::Type::GamepadAxis:
            if (e.axis == 0) stick.x = e.value;
            if (e.axis == 1) stick.y = e.value;
            break;
        case InputEvent::Type::Quit: quitRequested = true; break;
    }
}

void GameInput::Reset() {
    pointerHeld = pointerDown = pointerUp = false;
    pointerPosition = {};
    stick = {};
    quitRequested = false;
    for (int i = 0; i < int(Key::Count); ++i) keysHeld[i] = keysPressed[i] = keysReleased[i] = false;
}
