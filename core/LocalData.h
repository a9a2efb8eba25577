#pragma once
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/PlayerInfo.h"

/// A dictionary that passes through the record serialiser as parallel `keys` and `values` lists.
/// The live dictionary (`target`) keeps insertion order, which is also the stored order.
template <class TKey, class TValue>
struct SerializationDictionary {
    std::vector<TKey> keys;
    std::vector<TValue> values;
    /// The live dictionary; not stored.
    std::vector<std::pair<TKey, TValue>> target;

    SerializationDictionary() = default;
    explicit SerializationDictionary(std::vector<std::pair<TKey, TValue>> t) : target(std::move(t)) {}

    const std::vector<std::pair<TKey, TValue>>& ToDictionary() const { return target; }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    /// Keeps the first min(|keys|, |values|) pairs, in list order (a repeated key keeps its first value).
    void OnAfterDeserialize() {
        target.clear();
        const size_t n = std::min(keys.size(), values.size());
        for (size_t i = 0; i < n; ++i)
            if (!ContainsKey(keys[i])) target.emplace_back(keys[i], values[i]);
    }

    bool ContainsKey(const TKey& k) const { return Find(k) != nullptr; }
    const TValue* Find(const TKey& k) const {
        for (const auto& p : target)
            if (p.first == k) return &p.second;
        return nullptr;
    }
    TValue* Find(const TKey& k) {
        for (auto& p : target)
            if (p.first == k) return &p.second;
        return nullptr;
    }
    /// The value of `k`, added with a default value at the end when missing.
    TValue& operator[](const TKey& k) {
        if (TValue* v = Find(k)) return *v;
        target.emplace_back(k, TValue{});
        return target.back().second;
    }
    void Set(const TKey& k, TValue v) { (*this)[k] = std::move(v); }
    bool Remove(const TKey& k) {
        auto it = std::find_if(target.begin(), target.end(), [&](const auto& p) { return p.first == k; });
        if (it == target.end()) return false;
        target.erase(it);
        return true;
    }
    size_t Count() const { return target.size(); }
    void Clear() { target.clear(); }
    auto begin() const { return target.begin(); }
    auto end() const { return target.end(); }
    auto begin() { return target.begin(); }
    auto end() { return target.end(); }
};

/// State of one of today's daily tasks: 0 in progress, -1 done and reward waiting, 1 reward taken.
struct DailyTaskState {
    int m_state = 0;
    int m_progress = 0;
    bool operator==(const DailyTaskState&) const = default;
};

/// An empty record; not stored.
struct GameData {};

/// Comfort settings of the settings screen. Defaults are a fresh install's values, so a record
/// saved before they existed reads as them.
struct ComfortSettings {
    /// No full-screen tints; hurt flashes become outlines.
    bool reduceFlashing = false;
    /// Label size in percent: 100, 125 or 150.
    int textSize = 100;
    /// Gems, chest tiers and boss warnings also differ by shape and brightness.
    bool colourAid = false;
    /// Screen shake, tints and effect strength in percent: 0, 50 or 100.
    int effects = 100;
    /// Draws at most 30 frames a second.
    bool batteryMode = false;
    bool operator==(const ComfortSettings&) const = default;
};

/// All progress that outlives the process. A default-constructed record holds empty values;
/// first-run values come from DataManager::InitGameData. Stored members follow this order.
struct LocalData {
    int dataVersion = 0;
    bool isBgmOn = false;
    bool isEffectOn = false;
    bool isFloatTextOn = false;
    int gameProgress = 0;
    GameData gameData;
    std::vector<bool> weaponUnlockInfo;
    int gold = 0;
    /// Level of each talent, indexed by TalentType.
    std::vector<int> talentLevel;
    int totalTalentLevel = 0;
    int totalTalentCost = 0;
    /// The player record prepared before each run; never stored.
    PlayerInfo playerInfo;
    std::vector<bool> isPropUnlock;
    bool isguide = false;
    bool isGuidedLevelUp = false;
    bool isOpenedTalent = false;
    bool isOpenedDaily = false;
    std::vector<int> unlockAchievementList;
    int s_collectDropCount = 0;
    int s_killEnemyCount = 0;
    float s_recoveryHpCount = 0;
    int s_destoryPropCount = 0;
    SerializationDictionary<int, int> s_killEnemyIdAndCountDic;
    SerializationDictionary<int, bool> unlockedPassiveWeaponDic;
    SerializationDictionary<int, bool> unlockedInitiativeWeaponDic;
    SerializationDictionary<int, bool> unlockedRoleDic;
    SerializationDictionary<int, DailyTaskState> dailyTaskStateDic;
    bool isFirstGame = false;
    /// Day of the current daily tasks, "yyyy-MM-dd".
    std::string date;
    std::string firtDate;
    std::string signinDate;
    int signinProgress = 0;
    int roleid = 0;
    /// Unlocked achievements whose reward is not yet paid, in unlock order. Stored with the
    /// unlocks, so a process that ends before the unlock notice shows loses no reward.
    std::vector<int> pendingAchievementList;
    ComfortSettings comfort;
    /// The first run's drag hint was followed (a record from before the hint counts as done).
    bool isGuidedMove = true;
};

/// The stored form: members in declaration order, without gameData and playerInfo.
nlohmann::ordered_json LocalDataToJson(LocalData& data);
/// Reads a stored form. Missing members keep their empty values; a member of the wrong kind also
/// reads as empty and is named in `problems`. Throws only when `j` is not a JSON object.
LocalData LocalDataFromJson(const nlohmann::json& j, std::vector<std::string>* problems = nullptr);
