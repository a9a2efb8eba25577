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
    /// Unlocked and not yet paid, in unlock order: the records of the saved
    /// `pendingAchievementList`, which is the lasting copy.
    static inline std::vector<Data_AchievementInfo> tempAchievementInfoList;
    /// Enemy kind → kills counted by enemy deaths since start-up.
    static inline std::map<int, int> tempEnemyIdAndKillCount;

    static ContentReport ReadAchievementConfigJson();
    /// Reports an event; matching achievements are unlocked into saved progress and the pending list.
    static void OnAchievementEvent(int type, int type_arg, float nowArg);
    static bool IsAchievementUnlock(int achievementId);
    /// Unlocked and its reward waiting in saved progress.
    static bool IsAchievementPending(int achievementId);
    /// Rebuilds the pending records from saved progress (after it is read). Ids the content no
    /// longer has stay saved and are logged.
    static void RestorePendingList();
    /// Grants one reward into saved progress: gold, or a role, weapon or passive item made
    /// available. Returns the gold added.
    static int GrantReward(const Data_AchievementInfo& info);
    /// Grants every pending reward once and takes it off both pending lists; the caller saves
    /// progress. Returns the records paid, in unlock order.
    static std::vector<Data_AchievementInfo> PayPendingRewards();
    /// Sprite name of the reward: gold, or the role, weapon or passive-item icon; "" for none.
    static std::string GetRewardIcon(const Data_AchievementInfo& info);
};
