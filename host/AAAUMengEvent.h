#pragma once

/// Flags that make the once-only analytics events fire once. Memory only: every launch starts
/// from these values.
struct AAAUMengEvent {
    static inline bool isFirstGame = false;
    static inline bool isFirstOpenLoadingUI = true;
    static inline bool isFirstOpenStartUI = true;
    static inline bool isFirstStartGame = true;
    static inline bool isFirstLevelUp = true;
    static inline bool isFirstDie = true;
    static inline bool isTheSecondTimeDie = false;
    static inline bool isOnFrameEvent = false;

    static void Reset() {
        isFirstGame = false;
        isFirstOpenLoadingUI = isFirstOpenStartUI = isFirstStartGame = isFirstLevelUp = isFirstDie = true;
        isTheSecondTimeDie = false;
        isOnFrameEvent = false;
    }
};
