/*
 * Turns JSON config records into structs, checking types on the way. The JSON library calls the
 * from_json functions, which copy one member per Read. Missing or null members keep the struct's
 * defaults, and a wrong type throws ConfigError with the field's name. Enemy and weapon records
 * need a second step, ToEnemyConfig or ToWeaponInfo, which converts their textual number lists.
 * The level-up rule functions at the end work on plain text and need no JSON.
 */
#include "core/ConfigRecords.h"

#include <cmath>

#include "services/StringUtils.h"

using nlohmann::json;

namespace {
const char* KindName(const json& v) { return v.type_name(); }

// Being noreturn, it needs no return after it in callers. The message starts with the field, plus
// an index for array elements, as in "m_dropItem[1]: ...".
[[noreturn]] void Fail(const std::string& field, const std::string& what) { throw ConfigError(field + ": " + what); }

/// The member, or null when it is missing or JSON null (both keep the default).
const json* Member(const json& j, const char* key) {
    if (!j.is_object()) throw ConfigError("record is not an object but " + std::string(KindName(j)));
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    // Points into j, so the result is valid only while j lives.
    return &*it;
}

void ReadNumber(const json& v, const std::string& field, int& out) {
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        // Checked as 64-bit before narrowing: 5000000000 fails here instead of being cut to an
        // int.
        if (n < INT32_MIN || n > INT32_MAX) Fail(field, "number out of range");
        out = static_cast<int>(n);
        return;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A float without a fraction is accepted: 3.0 reads as 3, 3.5 throws. The range test must
        // precede the cast, which is undefined for values an int cannot hold.
        if (std::floor(d) != d || d < INT32_MIN || d > INT32_MAX) Fail(field, "expected a whole number, got " + v.dump());
        out = static_cast<int>(d);
        return;
    }
    Fail(field, std::string("expected a number, got ") + KindName(v));
}

void ReadNumber(const json& v, const std::string& field, double& out) {
    if (!v.is_number()) Fail(field, std::string("expected a number, got ") + KindName(v));
    out = v.get<double>();
}

void ReadNumber(const json& v, const std::string& field, float& out) {
    double d = 0;
    ReadNumber(v, field, d);
    out = static_cast<float>(d);
}

// This and the overloads below are told apart by the target's type alone, which is why the
// from_json lines look alike. A field of a new type needs an overload that accepts it.
void Read(const json& j, const char* key, int& out) {
    if (auto* v = Member(j, key)) ReadNumber(*v, key, out);
}
void Read(const json& j, const char* key, float& out) {
    if (auto* v = Member(j, key)) ReadNumber(*v, key, out);
}
void Read(const json& j, const char* key, double& out) {
    if (auto* v = Member(j, key)) ReadNumber(*v, key, out);
}
void Read(const json& j, const char* key, bool& out) {
    if (auto* v = Member(j, key)) {
        if (!v->is_boolean()) Fail(key, std::string("expected true or false, got ") + KindName(*v));
        out = v->get<bool>();
    }
}
void Read(const json& j, const char* key, std::string& out) {
    if (auto* v = Member(j, key)) {
        if (!v->is_string()) Fail(key, std::string("expected a text, got ") + KindName(*v));
        out = v->get<std::string>();
    }
}

// Null means the member is absent; an empty array comes back as an array, which lets callers tell
// "keep the default" from "make it empty".
const json* ArrayMember(const json& j, const char* key) {
    auto* v = Member(j, key);
    if (v && !v->is_array()) Fail(key, std::string("expected an array, got ") + KindName(*v));
    return v;
}

void Read(const json& j, const char* key, std::vector<std::string>& out) {
    auto* arr = ArrayMember(j, key);
    if (!arr) return;
    // A present array replaces the default list instead of adding to it. If a later element
    // throws, out is left partly filled.
    out.clear();
    for (size_t i = 0; i < arr->size(); ++i) {
        const json& e = (*arr)[i];
        // A null element is an error here, unlike a null member.
        if (!e.is_string())
            Fail(std::string(key) + "[" + std::to_string(i) + "]", std::string("expected a text, got ") + KindName(e));
        out.push_back(e.get<std::string>());
    }
}

// T picks the ReadNumber overload, so a list of int refuses 1.5 while a list of float takes it.
template <class T>
void ReadNumbers(const json& j, const char* key, std::vector<T>& out) {
    auto* arr = ArrayMember(j, key);
    if (!arr) return;
    out.clear();
    for (size_t i = 0; i < arr->size(); ++i) {
        T v{};
        ReadNumber((*arr)[i], std::string(key) + "[" + std::to_string(i) + "]", v);
        out.push_back(v);
    }
}
void Read(const json& j, const char* key, std::vector<int>& out) { ReadNumbers(j, key, out); }
void Read(const json& j, const char* key, std::vector<float>& out) { ReadNumbers(j, key, out); }

// The result has one number per text in the same order, so indexes match. parse must return an
// optional-like value, and an empty one throws: for field m_dropRate and texts {"3", "x"}, a
// refused "x" is reported as m_dropRate[1].
template <class T, class Parse>
std::vector<T> ConvertArray(const std::vector<std::string>& texts, const char* field, Parse parse) {
    std::vector<T> out;
    out.reserve(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        auto v = parse(texts[i]);
        if (!v) Fail(std::string(field) + "[" + std::to_string(i) + "]", "\"" + texts[i] + "\" is not a number");
        out.push_back(*v);
    }
    return out;
}

std::vector<float> ToFloats(const std::vector<std::string>& t, const char* field) {
    return ConvertArray<float>(t, field, [](const std::string& s) { return StringUtils::ParseFloat(s); });
}
std::vector<int> ToInts(const std::vector<std::string>& t, const char* field) {
    return ConvertArray<int>(t, field, [](const std::string& s) { return StringUtils::ParseInt(s); });
}

/// The number of a change rule with its "%", "+" and "*" signs removed.
std::optional<float> RuleNumber(const std::string& rule) {
    // A minus sign stays: "+10%" gives "10", "-5%" gives "-5".
    std::string digits;
    for (char c : rule)
        if (c != '%' && c != '+' && c != '*') digits += c;
    return StringUtils::ParseFloat(digits);
}
}  // namespace

// Keys repeat the field names exactly, odd spellings included. A key that does not match the data
// raises no error, since an absent member just keeps its default, so a rename must be made in the
// data too. Members with unlisted keys are ignored.
void from_json(const json& j, EnemyJsonConfig& r) {
    Read(j, "m_enemyType", r.m_enemyType);
    Read(j, "m_artRes", r.m_artRes);
    Read(j, "m_deathAnime", r.m_deathAnime);
    Read(j, "m_radius", r.m_radius);
    Read(j, "m_shadow_y", r.m_shadow_y);
    Read(j, "m_shadow_scX", r.m_shadow_scX);
    Read(j, "m_shadow_scY", r.m_shadow_scY);
    Read(j, "m_isFloating", r.m_isFloating);
    Read(j, "m_maxHP", r.m_maxHP);
    Read(j, "m_speed", r.m_speed);
    Read(j, "m_ATK", r.m_ATK);
    Read(j, "m_dropItem", r.m_dropItem);
    Read(j, "m_dropRate", r.m_dropRate);
    Read(j, "m_isDropBox", r.m_isDropBox);
}

void from_json(const json& j, ExpConfig& r) { Read(j, "m_exp", r.m_exp); }

// The lists that ToWeaponInfo converts are read as texts here, so a bad number in them is not
// noticed until that call.
void from_json(const json& j, JSON_WeaponInfoJsonConfig& r) {
    Read(j, "m_id", r.m_id);
    Read(j, "m_weaponName", r.m_weaponName);
    Read(j, "m_maxLevel", r.m_maxLevel);
    Read(j, "m_interval", r.m_interval);
    Read(j, "m_upgradeDesc", r.m_upgradeDesc);
    Read(j, "m_levelUp_atk", r.m_levelUp_atk);
    Read(j, "m_levelUp_coolDownTime", r.m_levelUp_coolDownTime);
    Read(j, "m_levelUp_count", r.m_levelUp_count);
    Read(j, "m_levelUp_life", r.m_levelUp_life);
    Read(j, "m_levelUp_repelForce", r.m_levelUp_repelForce);
    Read(j, "m_levelUp_speed", r.m_levelUp_speed);
    Read(j, "m_levelUp_durability", r.m_levelUp_durability);
    Read(j, "m_levelUp_range", r.m_levelUp_range);
}

void from_json(const json& j, Data_PassiveWeaponInfo& r) {
    Read(j, "m_id", r.m_id);
    Read(j, "m_name", r.m_name);
    Read(j, "m_maxLevel", r.m_maxLevel);
    Read(j, "m_upgradeDesc", r.m_upgradeDesc);
    Read(j, "m_num", r.m_num);
}

void from_json(const json& j, Bossinfo& r) {
    Read(j, "m_id", r.m_id);
    Read(j, "m_name", r.m_name);
    Read(j, "m_preName", r.m_preName);
    Read(j, "m_maxHP", r.m_maxHP);
    Read(j, "m_armor", r.m_armor);
    Read(j, "m_speed", r.m_speed);
    Read(j, "m_changeStageHP", r.m_changeStageHP);
    Read(j, "m_atkRange", r.m_atkRange);
    Read(j, "m_stopRange", r.m_stopRange);
    Read(j, "m_atkRate_1", r.m_atkRate_1);
    Read(j, "m_atkNum_1", r.m_atkNum_1);
    Read(j, "m_atkRate_2", r.m_atkRate_2);
    Read(j, "m_atkNum_2", r.m_atkNum_2);
    Read(j, "m_idleTimeRange_1", r.m_idleTimeRange_1);
    Read(j, "m_idleTimeRange_2", r.m_idleTimeRange_2);
}

void from_json(const json& j, Data_RoleInfo& r) {
    Read(j, "m_id", r.m_id);
    Read(j, "m_name", r.m_name);
    Read(j, "m_desc", r.m_desc);
    Read(j, "m_unlick", r.m_unlick);
    Read(j, "m_weaponid", r.m_weaponid);
    Read(j, "m_gold", r.m_gold);
    Read(j, "m_power", r.m_power);
    Read(j, "m_resilience", r.m_resilience);
    Read(j, "m_maxHP", r.m_maxHP);
    Read(j, "m_armor", r.m_armor);
    Read(j, "m_ballisticRangeRate", r.m_ballisticRangeRate);
    Read(j, "m_bulletVelocityRate", r.m_bulletVelocityRate);
    Read(j, "m_coolDown", r.m_coolDown);
    Read(j, "m_lifeRate", r.m_lifeRate);
    Read(j, "m_extraBulletCount", r.m_extraBulletCount);
    Read(j, "m_moveSpeedRate", r.m_moveSpeedRate);
    Read(j, "m_pickRange", r.m_pickRange);
    Read(j, "m_lucky", r.m_lucky);
    Read(j, "m_expRate", r.m_expRate);
    Read(j, "m_goldRate", r.m_goldRate);
    Read(j, "m_reroll", r.m_reroll);
    Read(j, "m_banish", r.m_banish);
    Read(j, "m_skip", r.m_skip);
    Read(j, "m_lock", r.m_lock);
}

void from_json(const json& j, Data_PropInfo& r) {
    Read(j, "m_id", r.m_id);
    Read(j, "m_name", r.m_name);
    Read(j, "m_desc", r.m_desc);
    Read(j, "m_unlick", r.m_unlick);
}

void from_json(const json& j, Data_EnemyDropInfo& r) {
    Read(j, "m_id", r.m_id);
    Read(j, "m_type", r.m_type);
}

void from_json(const json& j, Data_CoinDropInfo& r) {
    Read(j, "m_id", r.m_id);
    Read(j, "m_num", r.m_num);
    // This key has no m_ prefix, unlike the others.
    Read(j, "coin", r.coin);
}

void from_json(const json& j, WeaponFormula& r) {
    Read(j, "m_weaponId", r.m_weaponId);
    Read(j, "m_name", r.m_name);
    Read(j, "m_needWeaponId", r.m_needWeaponId);
    Read(j, "m_isNeedWeaponMaxlevel", r.m_isNeedWeaponMaxlevel);
    Read(j, "m_needPassiceId", r.m_needPassiceId);
    Read(j, "m_isNeedPassiceMaxlevel", r.m_isNeedPassiceMaxlevel);
}

EnemyConfig ToEnemyConfig(const EnemyJsonConfig& s) {
    EnemyConfig r;
    // The number is taken over as it stands, so the values of EnemyType must match those in the
    // data.
    r.m_enemyType = static_cast<EnemyType>(s.m_enemyType);
    r.m_artRes = s.m_artRes;
    r.m_deathAnime = s.m_deathAnime;
    r.m_radius = s.m_radius;
    r.m_shadow_y = s.m_shadow_y;
    r.m_shadow_scX = s.m_shadow_scX;
    r.m_shadow_scY = s.m_shadow_scY;
    r.m_isFloating = s.m_isFloating;
    r.m_maxHP = s.m_maxHP;
    r.m_speed = s.m_speed;
    r.m_ATK = s.m_ATK;
    // The JSON holds each of these two lists as one comma-separated text: "3,7" becomes {3, 7}. An
    // entry that does not parse throws ConfigError and no config is returned.
    r.m_dropItem = ToInts(StringUtils::Split(s.m_dropItem, ','), "m_dropItem");
    r.m_dropRate = ToFloats(StringUtils::Split(s.m_dropRate, ','), "m_dropRate");
    r.m_isDropBox = s.m_isDropBox;
    return r;
}

DATA_WeaponInfo ToWeaponInfo(const JSON_WeaponInfoJsonConfig& s) {
    DATA_WeaponInfo r;
    r.m_id = s.m_id;
    r.m_weaponName = s.m_weaponName;
    r.m_maxLevel = s.m_maxLevel;
    r.m_interval = s.m_interval;
    r.m_upgradeDesc = s.m_upgradeDesc;
    r.m_levelUp_atk = ToFloats(s.m_levelUp_atk, "m_levelUp_atk");
    r.m_levelUp_coolDownTime = ToFloats(s.m_levelUp_coolDownTime, "m_levelUp_coolDownTime");
    r.m_levelUp_count = ToInts(s.m_levelUp_count, "m_levelUp_count");
    r.m_levelUp_life = ToFloats(s.m_levelUp_life, "m_levelUp_life");
    r.m_levelUp_repelForce = ToFloats(s.m_levelUp_repelForce, "m_levelUp_repelForce");
    // Copied as it is, like m_levelUp_range below; the other level-up lists go through number
    // conversion.
    r.m_levelUp_speed = s.m_levelUp_speed;
    r.m_levelUp_durability = ToInts(s.m_levelUp_durability, "m_levelUp_durability");
    r.m_levelUp_range = s.m_levelUp_range;
    return r;
}

// Without "%" the rule leaves value alone. With "+" it adds the percentage as a plain fraction,
// not as a share of value: 2 with "+10%" gives 2.1. Otherwise it multiplies: 2 with "150%" gives
// 3, and "*150%" does the same, as the star is only stripped. A number that does not parse also
// leaves value as it was.
float ApplyLevelUpRule(float value, const std::string& rule) {
    if (rule.find('%') == std::string::npos) return value;
    auto n = RuleNumber(rule);
    if (!n) return value;
    if (rule.find('+') != std::string::npos) return value + *n * 0.01f;
    return value * (*n * 0.01f);
}

// False exactly when ApplyLevelUpRule would skip a "%" rule for its unreadable number, so a caller
// can report a rule that would silently do nothing. Text without "%" counts as valid.
bool IsValidLevelUpRule(const std::string& rule) {
    return rule.find('%') == std::string::npos || RuleNumber(rule).has_value();
}
