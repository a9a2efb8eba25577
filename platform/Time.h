#pragma once
#include <cstdint>

/// The game's clocks. The simulation advances in fixed ticks (1/60 s unless --fps changes it).
/// Scaled time follows timeScale; unscaled time ignores it; real time is the wall clock in a
/// window and the fixed tick headless (so a 3-second real wait costs 180 headless ticks).
struct Time {
    static inline float fixedTick = 1.0f / 60.0f;   ///< seconds per tick
    static inline float timeScale = 1.0f;
    static inline float deltaTime = 0;              ///< scaled seconds of this tick
    static inline float unscaledDeltaTime = 0;      ///< unscaled seconds of this tick
    static inline float realDeltaTime = 0;          ///< wall seconds of this tick
    static inline double time = 0;                  ///< scaled seconds since start
    static inline double unscaledTime = 0;
    static inline double realtimeSinceStartup = 0;
    static inline int64_t frameCount = 0;           ///< ticks run
    /// Wall seconds between the last two displayed frames (headless: one tick).
    static inline float displayFrameDelta = 1.0f / 60.0f;
    /// True in the first tick of each displayed frame (per-display-frame work such as the
    /// frame-rate monitor runs only then).
    static inline bool firstTickOfDisplayFrame = true;
    /// True while a journal is played back behind a progress bar: nothing is seen or heard, so work
    /// done only for the eye and ear (effects, floating numbers, sounds, breathing sprites, HUD
    /// markers) may be skipped. Nothing that decides the run may read it.
    static inline bool fastForward = false;
    /// A window draws at most 30 frames a second (the player's battery setting); ticks are unchanged.
    static inline bool batteryMode = false;

    static void Reset() {
        timeScale = 1;
        deltaTime = unscaledDeltaTime = realDeltaTime = 0;
        time = unscaledTime = realtimeSinceStartup = 0;
        frameCount = 0;
        displayFrameDelta = fixedTick;
        firstTickOfDisplayFrame = true;
    }
};
