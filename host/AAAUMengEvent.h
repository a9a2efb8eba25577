#pragma once
#include "core/GameMain.h"

/// Flags that make the once-only analytics events fire once, and the events the screens raise.
/// Memory only: every launch starts from these values.
struct AAAUMengEvent {
    static inline bool isFirstGame = false;
    static inline bool isFirstOpenLoadingUI = true;
    static inline bool isFirstOpenStartUI = true;
    static inline bool isFirstStartGame = true;
    static inline bool isFirstLevelUp = true;
    static inline bool isFirstDie = true;
    static inline bool isTheSecondTimeDie = false;
    /// The frame-rate monitor's own flag.
    static inline bool& isOnFrameEvent = GameMain::isOnFrameEvent;

    static void Reset() {
        isFirstGame = false;
        isFirstOpenLoadingUI = isFirstOpenStartUI = isFirstStartGame = isFirstLevelUp = isFirstDie = true;
        isTheSecondTimeDie = false;
        isOnFrameEvent = false;
    }

    /// The start screen was shown: "StartUI", once, on a first launch.
    static void OnStartUIShown();
    /// The battle HUD was shown: "StartGame", once, on a first launch.
    static void OnGameUIShown();
    /// The level-up screen was shown at this battle time (minutes): the first level-up's time.
    static void OnLevelUpShown(float minutes);
    /// The revive offer was shown at this battle time (minutes): the first death's time.
    static void OnReviveShown(float minutes);
    /// The result screen was shown with this gold reward and the level reached: the first
    /// result's gold and level, then the next result's level.
    static void OnResultShown(int reward, int level);
    /// A battle was set up or torn down: a new frame-rate report is possible.
    static void OnBattleBoundary() { isOnFrameEvent = false; }
};
