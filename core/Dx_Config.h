#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/ConfigRecords.h"
#include "core/Enums.h"
#include "platform/Math.h"

/// One row of the built-in role table, indexed by `PlayerType`.
struct PlayerConfig {
    PlayerType m_playerType = PlayerType::Player1;
    std::string m_name;
    int m_price = 0;
    /// Starting weapon.
    WeaponType m_weaponType = WeaponType::Knife;
};

/// Tuning constants, colours, template names, the role table and the identifier maps.
struct Dx_Config {
    /// Seconds between two contact hits of one enemy on the player.
    static constexpr float ENEMY_ATK_INTERVAL = 1;
    /// Culling distance of enemies; switched between the two values below by the spawner.
    static inline float ENEMY_AUTOHIDE_DISTANCE = 15;
    static constexpr float ENEMY_AUTOHIDE_DISTANCE_SMALL = 20;
    static constexpr float ENEMY_AUTOHIDE_DISTANCE_BIG = 100;
    static constexpr int VIDEO_UP_TIME = 99;
    static constexpr int VIDEO_TREAT_TIME = 99;
    /// Set while the boss phase of a level runs.
    static inline bool isBossLevel = false;
    static constexpr Color COLOR_PURPLE{255, 0, 251, 255};
    /// White with alpha 0.
    static constexpr Color COLOR_TRANSPARENT{255, 255, 255, 0};
    static inline const std::string STRING_PLAYER = "Player";
    static inline const std::string STRING_GETGOLD = "成功领取1000金币！";
    static inline const std::string STRING_ITEMPATH_NORMAL_BG = "weapon/3";
    static inline const std::string STRING_ITEMPATH_SUPER_BG = "weapon/4";
    static inline const std::string STRING_ITEMPATH_CHICHEN = "weapon/1";
    static inline const std::string STRING_ITEMPATH_GOLD = "weapon/2";
    static constexpr Vec3 V3_LEFTDIRECTION{-1, 1, 1};
    static constexpr Vec3 V3_PLAYERDIE{1, 0, 1};
    static constexpr Vec3 V3_UIHIHE{0, 1, 1};
    /// Base active weapons created per run.
    static constexpr int INITIATIVE_COUNT = 13;
    /// Passive items created per run.
    static constexpr int PASSIVE_COUNT = 13;

    // Template names in the asset archive.
    static inline const std::string HURTNUMBER = "HurtNumber";
    static inline const std::string EFFECT_PLANT = "Effect_Plant";
    static inline const std::string BULLET_PEPPER = "Bullet_Pepper";
    static inline const std::string BULLET_PEPPER_SUPER = "Bullet_Pepper_Super";
    static inline const std::string BULLET_PEPPER_MINI = "Bullet_Pepper_Mini";
    static inline const std::string BULLET_TOMATO = "Bullet_Tomato";
    static inline const std::string BULLET_TOMATO_SUPER = "Bullet_Tomato_Super";
    static inline const std::string BULLET_MUSHROOM = "Bullet_Mushroom";
    static inline const std::string BULLET_CARAMBOLA = "Bullet_Carambola";
    static inline const std::string BULLET_CACTUS = "Bullet_Cactus";
    static inline const std::string BULLET_CACTUS_SUPER = "Bullet_Cactus_Super";
    static inline const std::string BULLET_SUPARCANE = "Bullet_Sugarcane";
    static inline const std::string BULLET_WALNUT = "Bullet_Walnut";
    static inline const std::string BULLET_PEAS = "Bullet_Peas";
    static inline const std::string BULLET_DURIAN = "Bullet_Durian";
    static inline const std::string BULLET_PET_CHOMPER_MELEE = "Bullet_Pet_Chomper_Melee";
    static inline const std::string BULLET_PET_CHOMPER_SUPER = "Bullet_Pet_Chomper_Super";
    static inline const std::string BULLET_CHOMPER = "Bullet_Chomper";
    static inline const std::string BULLET_WATERMELON = "Bullet_Watermelon_Big";
    static inline const std::string BULLET_WATERMELON_MINI = "Bullet_Watermelon_Mini";
    static inline const std::string BULLET_WATERMELON_SUPER = "Bullet_Watermelon_Super";
    static inline const std::string BOSS_BULLET_CHOMPER_VIEN = "Boss_Bullet_vien";
    static inline const std::string BOSS_BULLET_CHOMPER_VENOM = "Boss_Bullet_Venom";
    static inline const std::string BOSS_BULLET_CHOMPER_FOG = "Boss_Bullet_Fog";
    static inline const std::string BOSS_BULLET_SUMMON = "Boss_Bullet_Summon";
    static inline const std::string BULLET_BIBLE = "Bible";
    static inline const std::string BULLET_BONE = "Bone";
    static inline const std::string BULLET_CROSS = "Cross";
    static inline const std::string BULLET_FIREBALL = "FireBall";
    static inline const std::string BULLET_GALIC = "Garlic";
    static inline const std::string BULLET_HOLYWATER = "HolyWater";
    static inline const std::string BULLET_KNIFE = "Knife";
    static inline const std::string BULLET_LASER = "Laser";
    static inline const std::string BULLET_LIGHTNING = "Lightning";
    static inline const std::string BULLET_TRACK = "Track";
    static inline const std::string BULLET_WHIP = "Whip";
    static inline const std::string BULLET_AXE = "Axe";
    static inline const std::string PET_PEACE_W = "Pet_peace_w";
    static inline const std::string BULLET_PEACE_W = "Peace_w_bullet";
    static inline const std::string RANGE_PEACE_W = "Range_peace_w";

    /// Indexed by `PlayerType`.
    static const std::vector<::PlayerConfig> PlayerConfig;
    /// Role identifier → index into PlayerConfig. Roles without an entry start without a weapon.
    static const std::map<int, int> RoleToPlayerDic;
    static const std::map<int, WeaponType> IDToWeaponTypeDic;
    static const std::map<WeaponType, int> WeaponTypeToIDDic;
    static const std::map<int, PassiveWeaponType> IDToPassiveWeaponTypeDic;

    /// Filled from the game data documents.
    static inline std::map<int, Data_RoleInfo> IDToRoleDic;
    static inline std::map<int, Data_PropInfo> IDToPropDic;
    static inline std::map<int, Data_EnemyDropInfo> IDToDropDic;
    static inline std::map<int, Data_CoinDropInfo> IDToCoinDic;

    /// Puts the two run-time tuning values back to their start values (tests, new process state).
    static void ResetRuntimeState() {
        ENEMY_AUTOHIDE_DISTANCE = 15;
        isBossLevel = false;
    }
};

/// Every template name above, for checks that the archive holds them.
const std::vector<std::string>& AllTemplateNames();
