/*
 * Fills achievement and daily-task records from JSON, through the from_json functions that
 * nlohmann/json finds by argument type. Fields pass through a Read overload chosen by their C++
 * type, which fetches the value with Member. An absent or null value keeps what the record already
 * holds, while a wrong kind throws a ConfigError.
 */
#include "core/MetaRecords.h"

#include <cmath>
#include <cstdint>

#include "core/ConfigRecords.h"

namespace {
using nlohmann::json;

// Returns a pointer into `j`, valid as long as `j` is, or null when the key is absent or holds
// null.
const json* Member(const json& j, const char* key) {
    if (!j.is_object()) throw ConfigError("record is not an object");
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}
void Read(const json& j, const char* key, int& out) {
    if (auto* v = Member(j, key)) {
        // Checked as a double first: casting an out-of-range number to int is undefined.
        const bool whole = v->is_number() && std::floor(v->get<double>()) == v->get<double>();
        // The 0 is a placeholder that is never stored, because the next test throws when `whole`
        // is false. 12.0 passes as 12; 12.5 is refused.
        const double d = whole ? v->get<double>() : 0;
        if (!whole || d < INT32_MIN || d > INT32_MAX)
            throw ConfigError(std::string(key) + ": expected a whole number, got " + v->dump());
        out = static_cast<int>(d);
    }
}
void Read(const json& j, const char* key, float& out) {
    if (auto* v = Member(j, key)) {
        if (!v->is_number()) throw ConfigError(std::string(key) + ": expected a number, got " + v->type_name());
        out = v->get<float>();
    }
}
void Read(const json& j, const char* key, std::string& out) {
    if (auto* v = Member(j, key)) {
        if (!v->is_string()) throw ConfigError(std::string(key) + ": expected a text, got " + v->type_name());
        out = v->get<std::string>();
    }
}
}  // namespace

void from_json(const json& j, Data_AchievementInfo& r) {
    Read(j, "m_id", r.m_id);
    Read(j, "m_name", r.m_name);
    Read(j, "m_desc", r.m_desc);
    Read(j, "m_type", r.m_type);
    Read(j, "m_type_arg", r.m_type_arg);
    Read(j, "m_needArg", r.m_needArg);
    Read(j, "m_reward_type", r.m_reward_type);
    Read(j, "m_rewardDesc", r.m_rewardDesc);
    Read(j, "m_rewardArg", r.m_rewardArg);
}

// Absent limits keep the struct's -1.
void from_json(const json& j, Data_DailyTaskInfo& r) {
    Read(j, "m_id", r.m_id);
    Read(j, "m_groupId", r.m_groupId);
    Read(j, "m_name", r.m_name);
    Read(j, "m_desc", r.m_desc);
    Read(j, "m_taskType", r.m_taskType);
    Read(j, "m_taskArg", r.m_taskArg);
    Read(j, "m_taskNum", r.m_taskNum);
    Read(j, "m_rewardType", r.m_rewardType);
    Read(j, "m_rewardNum", r.m_rewardNum);
    Read(j, "m_limitRoleId", r.m_limitRoleId);
    Read(j, "m_limitMapId", r.m_limitMapId);
}
