#pragma once
#include <string>
#include <vector>

#include "core/ConfigRecords.h"
#include "core/Enums.h"

/// One row of the built-in talent table.
struct TalentConfig {
    int m_id = 0;
    TalentType m_talentType = TalentType::Power;
    std::string m_name;
    /// Gold price of each next level, one entry per level.
    std::vector<int> m_price;
    std::string m_desc;
    int m_maxLevel = 0;
    /// Per-level step shown by the role screen.
    float m_num = 0;
};

/// Process-wide run-time state, constants and built-in tables.
struct GameConfig {
    /// Half width / half height of the visible world in world units, once start-up has run.
    static inline float ViewWidth = 800;
    static inline float ViewHeight = 800;
    static inline float MainCameraSize = 4;
    /// Global pause flag: every battle behaviour stands still while it is set.
    static inline bool IsPause = true;
    /// Input gate of the screens: clear while a screen opens or closes.
    static inline bool Controllable = true;
    static inline int MapId = 0;

    static constexpr bool IsDebug = true;
    static constexpr int Version = 0;
    /// Size of the enemy ring pool.
    static constexpr int MaxEnemyNum = 300;
    /// Size of the dropped-item ring pool.
    static constexpr int MaxDropNum = 5000;
    /// Size of the prop ring pool.
    static constexpr int MaxPropNum = 40;
    /// Seconds an enemy flashes after a hit.
    static constexpr float HurtTime = 0.3f;

    /// Indexed by `TalentType`.
    static const std::vector<::TalentConfig> TalentConfig;
    /// Passive-item icon index of each talent, by talent `m_id`; the level-up action talents after
    /// them have no item of their own and use `TalentActionSprite`.
    static const std::vector<int> TalentIcon;
    /// Sprite of an action talent (Reroll and after); "" for the others.
    static std::string TalentActionSprite(TalentType type);
    /// Nothing fills it.
    static inline std::vector<std::string> PlayerName;

    /// Enemy rows indexed by `EnemyType` and the experience curve; filled by DataManager::LoadJson.
    static inline std::vector<::EnemyConfig> EnemyConfig;
    static inline std::vector<::ExpConfig> ExpConfig;

    static void ResetRuntimeState() {
        ViewWidth = 800;
        ViewHeight = 800;
        MainCameraSize = 4;
        IsPause = true;
        Controllable = true;
        MapId = 0;
    }
};
