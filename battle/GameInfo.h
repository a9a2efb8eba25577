#pragma once
#include <cstdint>

/// The run's counters, zeroed by every battle reset.
struct GameInfo {
    /// Enemies and bosses killed in this run.
    int KilledNum = 0;
    /// Battle seconds of this run (scaled time while not paused; advanced by the spawner).
    float Gametime = 0;
    /// Level reached in this run, as the HUD shows it.
    int Gamelv = 1;
    /// Hit points taken from enemies and bosses in this run (overkill not counted).
    int64_t DamageDealt = 0;
};
