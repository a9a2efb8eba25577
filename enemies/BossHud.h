#pragma once
#include <functional>
#include <string>

/// What the boss level shows on the battle HUD: the boss bar, the banner and the victory title.
/// The HUD installs these when it is created; a battle without a HUD leaves them empty.
struct BossHud {
    /// Shows the bar with the boss's name and hit points.
    static inline std::function<void(const std::string& name, int hp, int maxHp)> showBossHp;
    /// Both fills back to full.
    static inline std::function<void()> initBossHpbar;
    /// Shows or hides the boss banner.
    static inline std::function<void(bool)> showBanner;
    /// The victory title.
    static inline std::function<void()> playVictory;
    /// The boss bar and the victory title go (an endless run goes on after its boss).
    static inline std::function<void()> hideBoss;
    /// The boss has just turned to its second stage: the bar changes and a line announces it.
    static inline std::function<void()> announceStage2;

    static void Clear() {
        showBossHp = nullptr;
        initBossHpbar = nullptr;
        showBanner = nullptr;
        playVictory = nullptr;
        hideBoss = nullptr;
        announceStage2 = nullptr;
    }
};
