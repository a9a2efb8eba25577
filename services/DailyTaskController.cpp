/*
 * Loads the daily task records, draws one task per group when the date changes, and carries each
 * through progress to its reward. The config fills static tables; the player's side, the saved
 * date and a state per task id, lives in DataManager::localData. A state goes from 0 (running) to
 * -1 (finished, reward waiting) in OnDailyTaskEvent, and to 1 (taken) in ClaimReward.
 * ReadDailyTaskConfigJson has to run before InitDailyTask, which would otherwise stamp the new
 * date with no tasks drawn.
 */
#include "services/DailyTaskController.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "platform/Log.h"
#include "platform/Rng.h"
#include "services/StringUtils.h"

ContentReport DailyTaskController::ReadDailyTaskConfigJson() {
    const std::string asset = "dailyTaskConfigJson", key = "dailyTaskList";
    ContentReport report;
    dailyTaskInfoList.clear();
    idAndDailyTaskInfoDic.clear();
    groupAndDailyTaskListDic.clear();
    auto doc = LoadConfigDocument(asset, report);
    const nlohmann::json* arr = doc ? ConfigRootArray(*doc, asset, key, report) : nullptr;
    if (!arr) return report;
    ReadRecords<Data_DailyTaskInfo>(*arr, asset, key, report, [&](const Data_DailyTaskInfo& t, size_t i) {
        const std::string place = RecordPlace(asset, key, i);
        // A bad type or count is only reported; the record is still stored below.
        if (t.m_taskType != 0 && t.m_taskType != 1)
            report.errors.push_back(place + ".m_taskType: " + std::to_string(t.m_taskType) + " is neither 0 nor 1");
        if (t.m_taskNum <= 0) report.errors.push_back(place + ".m_taskNum: must be above 0");
        dailyTaskInfoList.push_back(t);
        // A repeated id stays in dailyTaskInfoList but reaches neither the id table nor a group,
        // so it can't be drawn.
        if (idAndDailyTaskInfoDic.count(t.m_id)) {
            report.warnings.push_back(place + ".m_id: " + std::to_string(t.m_id) + " repeats; the first is used");
            return;
        }
        idAndDailyTaskInfoDic.emplace(t.m_id, t);
        auto group = std::find_if(groupAndDailyTaskListDic.begin(), groupAndDailyTaskListDic.end(),
                                  [&](const auto& g) { return g.first == t.m_groupId; });
        if (group == groupAndDailyTaskListDic.end())
            groupAndDailyTaskListDic.emplace_back(t.m_groupId, std::vector<Data_DailyTaskInfo>{t});
        else
            group->second.push_back(t);
    });
    return report;
}

bool DailyTaskController::InitDailyTask() {
    LocalData& d = DataManager::localData;
    const std::string today = StringUtils::GetDateStr();
    if (today == d.date) return false;
    // Reset only on a real roll-over; a later call on the same day leaves the last amount
    // readable.
    lastRollOverGold = 0;
    for (const auto& [id, state] : d.dailyTaskStateDic) {
        auto it = idAndDailyTaskInfoDic.find(id);
        // Pays only waiting gold rewards (type 0) whose id the config still knows.
        if (state.m_state != -1 || it == idAndDailyTaskInfoDic.end() || it->second.m_rewardType != 0) continue;
        lastRollOverGold += it->second.m_rewardNum;
    }
    if (lastRollOverGold > 0) {
        d.gold += lastRollOverGold;
        Log::Info("昨日完成未领取的每日任务奖励已发放: " + std::to_string(lastRollOverGold) + " 金币");
    }
    d.date = today;
    // Must follow the payout above, which reads these states.
    d.dailyTaskStateDic.Clear();
    for (const auto& [group, tasks] : groupAndDailyTaskListDic) {
        if (tasks.empty()) continue;
        const int pick = Rng::Global().Range(0, static_cast<int>(tasks.size()));
        d.dailyTaskStateDic.Set(tasks[pick].m_id, DailyTaskState{0, 0});
    }
    return true;
}

int DailyTaskController::ClaimReward(int taskId) {
    LocalData& d = DataManager::localData;
    DailyTaskState* state = d.dailyTaskStateDic.Find(taskId);
    if (!state || state->m_state != -1) return -1;
    // Marked before the reward is looked up, so a second claim gets -1 even when this one adds no
    // gold.
    state->m_state = 1;
    auto it = idAndDailyTaskInfoDic.find(taskId);
    if (it == idAndDailyTaskInfoDic.end() || it->second.m_rewardType != 0) return 0;
    d.gold += it->second.m_rewardNum;
    return it->second.m_rewardNum;
}

int DailyTaskController::SecondsToNextDay() {
    const LocalDateTime now = Clock::Now();
    // At 23:59:30 this is 86400 - 86370 = 30; at midnight it is the full 86400.
    return 86400 - (now.hour * 3600 + now.minute * 60 + now.second);
}

void DailyTaskController::OnDailyTaskEvent(int type, int nowArg, int nowNum) {
    LocalData& d = DataManager::localData;
    for (auto& [id, state] : d.dailyTaskStateDic) {
        auto it = idAndDailyTaskInfoDic.find(id);
        if (it == idAndDailyTaskInfoDic.end()) continue;
        const Data_DailyTaskInfo& info = it->second;
        if (state.m_state != 0) continue;
        if (info.m_limitRoleId != -1 && info.m_limitRoleId != d.roleid) continue;
        if (info.m_limitMapId != -1 && info.m_limitMapId != GameConfig::MapId) continue;
        if (type != info.m_taskType) continue;
        // Type 1 counts runs that reach m_taskArg: with 10, runs of 12, 8 and 10 bring progress to
        // 1, 1 and 2. Type 0 adds up nowNum.
        if (type == 1) {
            if (nowArg >= info.m_taskArg) state.m_progress += 1;
        } else {
            state.m_progress += nowNum;
        }
        if (state.m_progress >= info.m_taskNum) {
            state.m_state = -1;
            if (onAnalyticsEvent) {
                if (id == 0) onAnalyticsEvent("DailyTask_Survival_1");
                else if (id == 3) onAnalyticsEvent("DailyTask_Kill_1");
            }
        }
    }
}
