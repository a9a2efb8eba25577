#pragma once
#include "platform/Input.h"

/// Input as the game reads it during a tick: one pointer (mouse or first touch) in design pixels
/// (the screen pixels of a 1080 x 1920 portrait screen), keys, and a game controller's left stick.
struct GameInput {
    static inline bool pointerHeld = false;
    static inline bool pointerDown = false;  ///< went down this tick
    static inline bool pointerUp = false;    ///< went up this tick
    static inline Vec2 pointerPosition;
    static inline Vec2 stick;                ///< left stick, y down as the device reports it
    static inline bool quitRequested = false;
    static inline bool keysHeld[int(Key::Count)] = {};
    static inline bool keysPressed[int(Key::Count)] = {};
    static inline bool keysReleased[int(Key::Count)] = {};

    static bool GetKey(Key k) { return keysHeld[int(k)]; }
    static bool GetKeyDown(Key k) { return keysPressed[int(k)]; }

    static void BeginTick();
    static void Apply(const InputEvent& e);
    static void Reset();
};
