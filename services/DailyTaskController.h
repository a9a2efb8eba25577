#pragma once
#include <map>
#include <utility>
#include <vector>

#include "core/ContentReport.h"
#include "core/MetaRecords.h"

/// Daily tasks: one task per group each day, progress from finished runs.
class DailyTaskController {
public:
    static inline std::vector<Data_DailyTaskInfo> dailyTaskInfoList;
    static inline std::map<int, Data_DailyTaskInfo> idAndDailyTaskInfoDic;
    /// Group → its records in file order; groups in order of first appearance.
    static inline std::vector<std::pair<int, std::vector<Data_DailyTaskInfo>>> groupAndDailyTaskListDic;

    static ContentReport ReadDailyTaskConfigJson();
    /// The day roll-over: draws new tasks when today differs from the saved date. A finished
    /// task whose reward was not taken is paid first, so the new day takes nothing away.
    /// True when it rolled over; `lastRollOverGold` then holds what it paid.
    static bool InitDailyTask();
    static inline int lastRollOverGold = 0;
    /// Takes the reward of one of today's tasks: only a finished task whose reward is waiting
    /// (state -1). Marks it taken and adds gold for a gold reward; the caller saves progress.
    /// Returns the gold added, or -1 when refused.
    static int ClaimReward(int taskId);
    /// Seconds until the local date changes (the next roll-over), 1 to 86400.
    static int SecondsToNextDay();
    /// A finished run: (0, -1, kills) and (1, whole minutes, 1).
    static void OnDailyTaskEvent(int type, int nowArg, int nowNum);
    /// Set when a task completes: receives the analytics event name ("DailyTask_Survival_1").
    static inline void (*onAnalyticsEvent)(const char* name) = nullptr;
};
