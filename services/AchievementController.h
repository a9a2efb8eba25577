#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/ContentReport.h"
#include "core/MetaRecords.h"

/// Achievements: compares reported events with every achievement not yet unlocked.
class AchievementController {
public:
    /// The records of "achievementconfigjson", in file order.
    static inline std::vector<Data_AchievementInfo> achievementInfoList;
    /// Unlocked and not yet shown, in unlock order; memory only.
    static inline std::vector<Data_AchievementInfo> tempAchievementInfoList;
    /// Enemy kind → kills counted by enemy deaths since start-up.
    static inline std::map<int, int> tempEnemyIdAndKillCount;

    static ContentReport ReadAchievementConfigJson();
    /// Reports an event; matching achievements are unlocked into saved progress and the pending list.
    static void OnAchievementEvent(int type, int type_arg, float nowArg);
    static bool IsAchievementUnlock(int achievementId);
    /// Sprite name of the reward: gold, or the role, weapon or passive-item icon; "" for none.
    static std::string GetRewardIcon(const Data_AchievementInfo& info);
};
