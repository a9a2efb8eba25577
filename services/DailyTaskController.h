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
    /// The day roll-over: draws new tasks when today differs from the saved date.
    static void InitDailyTask();
    /// A finished run: (0, -1, kills) and (1, whole minutes, 1).
    static void OnDailyTaskEvent(int type, int nowArg, int nowNum);
    /// Set when a task completes: receives the analytics event name ("DailyTask_Survival_1").
    static inline void (*onAnalyticsEvent)(const char* name) = nullptr;
};
