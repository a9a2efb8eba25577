#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Enums.h"

// Configuration records of the game data documents. Plain value records: lookups hand out copies.

/// Thrown by the readers below for a member of the wrong kind or a text that is not a number;
/// the message names the member ("m_levelUp_atk[2]: \"x\" is not a number").
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// An enemy row as stored in "GameData" (`enemyConfig`).
struct EnemyJsonConfig {
    int m_enemyType = 0;
    std::string m_artRes;
    std::string m_deathAnime;
    float m_radius = 0;
    float m_shadow_y = 0;
    float m_shadow_scX = 0;
    float m_shadow_scY = 0;
    bool m_isFloating = false;
    int m_maxHP = 0;
    float m_speed = 0;
    float m_ATK = 0;
    /// `ItemType` numbers separated by ",".
    std::string m_dropItem;
    /// Weights of the candidates, same order and count.
    std::string m_dropRate;
    bool m_isDropBox = false;
};

/// An enemy row as kept in `GameConfig::EnemyConfig`, indexed by `EnemyType`.
struct EnemyConfig {
    EnemyType m_enemyType = EnemyType::Bat;
    std::string m_artRes;
    std::string m_deathAnime;
    float m_radius = 0;
    float m_shadow_y = 0;
    float m_shadow_scX = 0;
    float m_shadow_scY = 0;
    bool m_isFloating = false;
    int m_maxHP = 0;
    float m_speed = 0;
    float m_ATK = 0;
    std::vector<int> m_dropItem;
    std::vector<float> m_dropRate;
    bool m_isDropBox = false;
};

/// Entry L: total experience at which level L ends.
struct ExpConfig {
    int m_exp = 0;
};

/// A weapon as stored in "WeaponList": per-level arrays are texts.
struct JSON_WeaponInfoJsonConfig {
    int m_id = 0;
    std::string m_weaponName;
    int m_maxLevel = 0;
    float m_interval = 0;
    std::vector<std::string> m_upgradeDesc;
    std::vector<std::string> m_levelUp_atk;
    std::vector<std::string> m_levelUp_coolDownTime;
    std::vector<std::string> m_levelUp_count;
    std::vector<std::string> m_levelUp_life;
    std::vector<std::string> m_levelUp_repelForce;
    std::vector<std::string> m_levelUp_speed;
    std::vector<std::string> m_levelUp_durability;
    std::vector<std::string> m_levelUp_range;
};

/// A weapon as kept. Entry 0 of each per-level array is the level-1 value, entry L the change
/// applied by the upgrade from level L to L + 1. Speed and range stay texts (change rules).
struct DATA_WeaponInfo {
    int m_id = 0;
    std::string m_weaponName;
    int m_maxLevel = 0;
    float m_interval = 0;
    std::vector<std::string> m_upgradeDesc;
    std::vector<float> m_levelUp_atk;
    std::vector<float> m_levelUp_coolDownTime;
    std::vector<int> m_levelUp_count;
    std::vector<float> m_levelUp_life;
    std::vector<float> m_levelUp_repelForce;
    std::vector<std::string> m_levelUp_speed;
    std::vector<int> m_levelUp_durability;
    std::vector<std::string> m_levelUp_range;
};

struct Data_PassiveWeaponInfo {
    int m_id = 0;
    std::string m_name;
    int m_maxLevel = 0;
    std::string m_upgradeDesc;
    /// Amount added to the item's player attribute per level.
    double m_num = 0;
};

struct Bossinfo {
    int m_id = 0;
    std::string m_name;
    std::string m_preName;
    int m_maxHP = 0;
    float m_armor = 0;
    /// Minimum and maximum walking speed.
    std::vector<float> m_speed;
    /// Fraction of `m_maxHP` at or below which stage 2 begins.
    float m_changeStageHP = 0;
    float m_atkRange = 0;
    float m_stopRange = 0;
    /// Ascending cumulative skill thresholds out of 100, one per skill.
    std::vector<float> m_atkRate_1;
    std::vector<float> m_atkNum_1;
    std::vector<float> m_atkRate_2;
    std::vector<float> m_atkNum_2;
    std::vector<float> m_idleTimeRange_1;
    std::vector<float> m_idleTimeRange_2;
};

struct Data_RoleInfo {
    int m_id = 0;
    std::string m_name;
    std::string m_desc;
    std::string m_unlick;
    int m_weaponid = 0;
    int m_gold = 0;
    float m_power = 0;
    float m_resilience = 0;
    float m_maxHP = 0;
    float m_armor = 0;
    float m_ballisticRangeRate = 0;
    float m_bulletVelocityRate = 0;
    float m_coolDown = 0;
    float m_lifeRate = 0;
    float m_extraBulletCount = 0;
    float m_moveSpeedRate = 0;
    float m_pickRange = 0;
    float m_lucky = 0;
    float m_expRate = 0;
    float m_goldRate = 0;
    /// Level-up actions the role brings to every run.
    int m_reroll = 0;
    int m_banish = 0;
    int m_skip = 0;
    int m_lock = 0;
};

struct Data_PropInfo {
    int m_id = 0;
    std::string m_name;
    std::string m_desc;
    std::string m_unlick;
};

/// `m_id` is an `EnemyType` value; `m_type` 0 makes its box drop a weapon chest.
struct Data_EnemyDropInfo {
    int m_id = 0;
    int m_type = 0;
};

struct Data_CoinDropInfo {
    int m_id = 0;
    int m_num = 0;
    /// Gold value of each coin; at least `m_num` entries.
    std::vector<int> coin;
};

/// An evolution recipe.
struct WeaponFormula {
    int m_weaponId = 0;
    std::string m_name;
    int m_needWeaponId = 0;
    bool m_isNeedWeaponMaxlevel = false;
    int m_needPassiceId = 0;
    bool m_isNeedPassiceMaxlevel = false;
};

// Readers: a missing or null member keeps the default; a member of the wrong kind throws ConfigError.
void from_json(const nlohmann::json& j, EnemyJsonConfig& r);
void from_json(const nlohmann::json& j, ExpConfig& r);
void from_json(const nlohmann::json& j, JSON_WeaponInfoJsonConfig& r);
void from_json(const nlohmann::json& j, Data_PassiveWeaponInfo& r);
void from_json(const nlohmann::json& j, Bossinfo& r);
void from_json(const nlohmann::json& j, Data_RoleInfo& r);
void from_json(const nlohmann::json& j, Data_PropInfo& r);
void from_json(const nlohmann::json& j, Data_EnemyDropInfo& r);
void from_json(const nlohmann::json& j, Data_CoinDropInfo& r);
void from_json(const nlohmann::json& j, WeaponFormula& r);

/// Splits the drop texts and converts them; throws ConfigError naming the member on a bad number.
EnemyConfig ToEnemyConfig(const EnemyJsonConfig& stored);
/// Converts the numeric per-level arrays; throws ConfigError naming the member and entry.
DATA_WeaponInfo ToWeaponInfo(const JSON_WeaponInfoJsonConfig& stored);

/// A speed or range change rule applied to `value`: "+20%" adds 0.2, "*110%" or "110%" multiplies
/// by 1.1, a text without "%" leaves the value unchanged (so does an unreadable number).
float ApplyLevelUpRule(float value, const std::string& rule);
/// Whether `rule` is a readable change rule (a text without "%", or one whose number reads).
bool IsValidLevelUpRule(const std::string& rule);
