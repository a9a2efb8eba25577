/*
 * Converts the player's progress between a LocalData record and its stored JSON. Writing copies
 * the members one after another into an ordered object, with every dictionary flattened into two
 * parallel lists. Reading starts from a default record and passes the stored members through a
 * Reader, which picks the conversion by the member's C++ type and notes a wrong kind in an
 * optional problem list instead of failing. One bad member therefore costs that member and not the
 * whole record. The two directions share nothing but the key strings, so a key must be spelled
 * alike in both.
 */
#include "core/LocalData.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {
// The stored lists are rebuilt from the live dictionary first, which is why `d` cannot be const. A
// target of (3, true), (7, false) gives {"keys":[3,7],"values":[true,false]}.
template <class K, class V>
ordered_json DictToJson(SerializationDictionary<K, V>& d) {
    d.OnBeforeSerialize();
    ordered_json vals = ordered_json::array();
    for (const auto& v : d.values) {
        // The struct is written out by hand, under the same two names that its Read overload looks
        // up.
        if constexpr (std::is_same_v<V, DailyTaskState>)
            vals.push_back(ordered_json{{"m_state", v.m_state}, {"m_progress", v.m_progress}});
        else
            vals.push_back(v);
    }
    ordered_json o;
    o["keys"] = d.keys;
    o["values"] = std::move(vals);
    return o;
}

/// Reads one member leniently: missing stays empty, a wrong kind stays empty and is noted.
class Reader {
public:
    // `problems` may be null, in which case wrong kinds are still reset but noted nowhere.
    Reader(const json& j, std::vector<std::string>* problems) : j_(j), problems_(problems) {}

    // A missing or null member leaves `out` as the caller set it, so the default from the struct
    // survives.
    template <class T>
    void Get(const char* key, T& out) {
        auto it = j_.find(key);
        if (it == j_.end() || it->is_null()) return;
        if (!Read(*it, out)) {
            // This is the empty value of the type, not the member's own default: a text under
            // "isGuidedMove" gives false, although a missing one leaves true.
            out = T{};
            if (problems_) problems_->push_back(std::string(key) + ": unexpected " + it->type_name());
        }
    }

    // Everything is read into a local dictionary, so on failure `out` keeps what it had. Either
    // list may be missing and then counts as empty, which leaves no pairs.
    template <class K, class V>
    void GetDict(const char* key, SerializationDictionary<K, V>& out) {
        auto it = j_.find(key);
        if (it == j_.end() || it->is_null()) return;
        SerializationDictionary<K, V> d;
        bool ok = it->is_object();
        if (ok) {
            if (auto k = it->find("keys"); k != it->end() && !k->is_null()) ok = Read(*k, d.keys);
            // Once the keys have failed, `ok` is false and the values are not read, so a later
            // success cannot hide the failure.
            if (auto v = it->find("values"); ok && v != it->end() && !v->is_null()) ok = Read(*v, d.values);
        }
        if (!ok) {
            if (problems_) problems_->push_back(std::string(key) + ": unreadable dictionary");
            return;
        }
        // The lists alone are not visible to lookups; this call fills the live dictionary from
        // them. Keys [5,5,8] with values [1,2] leave the single pair (5, 1): the 8 has no value
        // and the second 5 is a repeat.
        d.OnAfterDeserialize();
        out = std::move(d);
    }

private:
    static bool Read(const json& v, int& out) {
        if (!v.is_number()) return false;
        // Out-of-range numbers would be undefined as int; a fraction is dropped as the serialiser would.
        const double d = v.get<double>();
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // as well.
        if (!(d >= INT32_MIN && d <= INT32_MAX)) return false;
        out = static_cast<int>(d);
        return true;
    }
    static bool Read(const json& v, float& out) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        // The test is made after narrowing: 1e39 is finite as a double but infinite as a float,
        // and is refused.
        if (!std::isfinite(static_cast<float>(d))) return false;
        out = static_cast<float>(d);
        return true;
    }
    // Only true and false are accepted; the numbers 0 and 1 count as a wrong kind.
    static bool Read(const json& v, bool& out) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    }
    static bool Read(const json& v, std::string& out) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    }
    // A missing field keeps its 0, but a null or wrongly typed one fails the state, and with it
    // the whole dictionary being read.
    static bool Read(const json& v, DailyTaskState& out) {
        if (!v.is_object()) return false;
        DailyTaskState s;
        if (auto it = v.find("m_state"); it != v.end() && !Read(*it, s.m_state)) return false;
        if (auto it = v.find("m_progress"); it != v.end() && !Read(*it, s.m_progress)) return false;
        out = s;
        return true;
    }
    // All or nothing: [1,"x",3] fails as a whole, because dropping one element would shift the
    // later ones to wrong indexes. `out` is assigned only after the last element has been read.
    template <class T>
    static bool Read(const json& v, std::vector<T>& out) {
        if (!v.is_array()) return false;
        std::vector<T> tmp;
        for (const auto& e : v) {
            T x{};
            if (!Read(e, x)) return false;
            tmp.push_back(x);
        }
        out = std::move(tmp);
        return true;
    }
    // As a non-template this overload is preferred for vector<bool>, and it keeps the same
    // all-or-nothing rule.
    static bool Read(const json& v, std::vector<bool>& out) {
        if (!v.is_array()) return false;
        std::vector<bool> tmp;
        for (const auto& e : v) {
            if (!e.is_boolean()) return false;
            tmp.push_back(e.get<bool>());
        }
        out = std::move(tmp);
        return true;
    }

    // Held by reference, so the JSON value must outlive the reader.
    const json& j_;
    std::vector<std::string>* problems_;
};
}  // namespace

// The order of the assignments is the order of the stored members, since ordered_json keeps
// insertion order. A new member needs a line here and one in LocalDataFromJson.
ordered_json LocalDataToJson(LocalData& d) {
    ordered_json o;
    o["dataVersion"] = d.dataVersion;
    o["isBgmOn"] = d.isBgmOn;
    o["isEffectOn"] = d.isEffectOn;
    o["isFloatTextOn"] = d.isFloatTextOn;
    o["gameProgress"] = d.gameProgress;
    o["weaponUnlockInfo"] = d.weaponUnlockInfo;
    o["gold"] = d.gold;
    o["talentLevel"] = d.talentLevel;
    o["totalTalentLevel"] = d.totalTalentLevel;
    o["totalTalentCost"] = d.totalTalentCost;
    o["isPropUnlock"] = d.isPropUnlock;
    o["isguide"] = d.isguide;
    o["isGuidedLevelUp"] = d.isGuidedLevelUp;
    o["isOpenedTalent"] = d.isOpenedTalent;
    o["isOpenedDaily"] = d.isOpenedDaily;
    o["unlockAchievementList"] = d.unlockAchievementList;
    o["s_collectDropCount"] = d.s_collectDropCount;
    o["s_killEnemyCount"] = d.s_killEnemyCount;
    o["s_recoveryHpCount"] = d.s_recoveryHpCount;
    o["s_destoryPropCount"] = d.s_destoryPropCount;
    o["s_killEnemyIdAndCountDic"] = DictToJson(d.s_killEnemyIdAndCountDic);
    o["unlockedPassiveWeaponDic"] = DictToJson(d.unlockedPassiveWeaponDic);
    o["unlockedInitiativeWeaponDic"] = DictToJson(d.unlockedInitiativeWeaponDic);
    o["unlockedRoleDic"] = DictToJson(d.unlockedRoleDic);
    o["dailyTaskStateDic"] = DictToJson(d.dailyTaskStateDic);
    o["isFirstGame"] = d.isFirstGame;
    o["date"] = d.date;
    o["firtDate"] = d.firtDate;
    o["signinDate"] = d.signinDate;
    o["signinProgress"] = d.signinProgress;
    o["roleid"] = d.roleid;
    o["pendingAchievementList"] = d.pendingAchievementList;
    o["comfort"] = ordered_json{{"reduceFlashing", d.comfort.reduceFlashing}, {"textSize", d.comfort.textSize},
                                {"colourAid", d.comfort.colourAid}, {"effects", d.comfort.effects},
                                {"batteryMode", d.comfort.batteryMode}};
    o["isGuidedMove"] = d.isGuidedMove;
    return o;
}

// Members are looked up by name, so their order in the stored form does not matter. The exception
// comes before anything is read, which means a caller never gets a half-filled record.
LocalData LocalDataFromJson(const json& j, std::vector<std::string>* problems) {
    if (!j.is_object()) throw std::invalid_argument(std::string("saved progress is not a JSON object but ") + j.type_name());
    LocalData d;
    Reader r(j, problems);
    r.Get("dataVersion", d.dataVersion);
    r.Get("isBgmOn", d.isBgmOn);
    r.Get("isEffectOn", d.isEffectOn);
    r.Get("isFloatTextOn", d.isFloatTextOn);
    r.Get("gameProgress", d.gameProgress);
    r.Get("weaponUnlockInfo", d.weaponUnlockInfo);
    r.Get("gold", d.gold);
    r.Get("talentLevel", d.talentLevel);
    r.Get("totalTalentLevel", d.totalTalentLevel);
    r.Get("totalTalentCost", d.totalTalentCost);
    r.Get("isPropUnlock", d.isPropUnlock);
    r.Get("isguide", d.isguide);
    r.Get("isGuidedLevelUp", d.isGuidedLevelUp);
    r.Get("isOpenedTalent", d.isOpenedTalent);
    r.Get("isOpenedDaily", d.isOpenedDaily);
    r.Get("unlockAchievementList", d.unlockAchievementList);
    r.Get("s_collectDropCount", d.s_collectDropCount);
    r.Get("s_killEnemyCount", d.s_killEnemyCount);
    r.Get("s_recoveryHpCount", d.s_recoveryHpCount);
    r.Get("s_destoryPropCount", d.s_destoryPropCount);
    r.GetDict("s_killEnemyIdAndCountDic", d.s_killEnemyIdAndCountDic);
    r.GetDict("unlockedPassiveWeaponDic", d.unlockedPassiveWeaponDic);
    r.GetDict("unlockedInitiativeWeaponDic", d.unlockedInitiativeWeaponDic);
    r.GetDict("unlockedRoleDic", d.unlockedRoleDic);
    r.GetDict("dailyTaskStateDic", d.dailyTaskStateDic);
    r.Get("isFirstGame", d.isFirstGame);
    r.Get("date", d.date);
    r.Get("firtDate", d.firtDate);
    r.Get("signinDate", d.signinDate);
    r.Get("signinProgress", d.signinProgress);
    r.Get("roleid", d.roleid);
    r.Get("pendingAchievementList", d.pendingAchievementList);
    // A "comfort" that is missing or not an object leaves all five settings at their defaults,
    // without a note in `problems`.
    if (auto it = j.find("comfort"); it != j.end() && it->is_object()) {
        // The nested reader adds to the same list, so its notes carry the bare key, such as
        // "textSize", without "comfort" in front.
        Reader c(*it, problems);
        c.Get("reduceFlashing", d.comfort.reduceFlashing);
        c.Get("textSize", d.comfort.textSize);
        c.Get("colourAid", d.comfort.colourAid);
        // The kind is checked beforehand because a failed Get writes 0, and 0 is a valid strength
        // here. Without the check a text such as "50" would switch the effects off; with it the
        // default 100 stays.
        if (auto e = it->find("effects"); e != it->end() && e->is_number()) c.Get("effects", d.comfort.effects);
        c.Get("batteryMode", d.comfort.batteryMode);
        // A value the screen cannot offer reads as the default: a hand-edited 400 % would break every layout.
        if (d.comfort.textSize != 125 && d.comfort.textSize != 150) d.comfort.textSize = 100;
        // Any other number becomes 100, so 75 reads as full strength.
        if (d.comfort.effects != 0 && d.comfort.effects != 50) d.comfort.effects = 100;
    }
    r.Get("isGuidedMove", d.isGuidedMove);
    return d;
}
