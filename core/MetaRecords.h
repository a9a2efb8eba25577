#pragma once
#include <string>

#include <nlohmann/json.hpp>

/// One achievement of "achievementconfigjson".
struct Data_AchievementInfo {
    int m_id = 0;
    std::string m_name;
    std::string m_desc;
    /// Event type (0-11).
    int m_type = 0;
    /// Required event argument; -1 accepts any.
    int m_type_arg = -1;
    /// Unlocks when an event's value is at least this.
    float m_needArg = 0;
    /// 0 gold, 1 role, 3 weapon, 4 passive item; anything else gives nothing.
    int m_reward_type = 0;
    std::string m_rewardDesc;
    int m_rewardArg = 0;
};

/// One daily task of "dailyTaskConfigJson".
struct Data_DailyTaskInfo {
    int m_id = 0;
    int m_groupId = 0;
    std::string m_name;
    std::string m_desc;
    /// 0 = kills, 1 = survival.
    int m_taskType = 0;
    /// Survival tasks: whole minutes a run must last.
    int m_taskArg = 0;
    int m_taskNum = 0;
    /// 0 = gold.
    int m_rewardType = 0;
    int m_rewardNum = 0;
    int m_limitRoleId = -1;
    int m_limitMapId = -1;
};

void from_json(const nlohmann::json& j, Data_AchievementInfo& r);
void from_json(const nlohmann::json& j, Data_DailyTaskInfo& r);
