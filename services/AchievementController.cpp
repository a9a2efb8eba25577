/*
 * Loads the achievement table, matches reported events against it and pays out what they unlock. A
 * match puts its id in the saved unlocked and pending lists and a copy of its record in
 * tempAchievementInfoList, which PayPendingRewards later empties, checking each record against the
 * saved pending ids. RestorePendingList rebuilds those records by looking the ids up in the table,
 * so the table has to be loaded before it runs.
 */
#include "services/AchievementController.h"

#include <algorithm>

#include "core/DataManager.h"
#include "platform/Log.h"
#include "services/ResourceUtils.h"

namespace {
// Type 5 and anything outside 0 to 11 fail; the loader only warns about such a record and still
// keeps it.
bool IsReportedType(int t) { return (t >= 0 && t <= 4) || (t >= 6 && t <= 11); }
}  // namespace

ContentReport AchievementController::ReadAchievementConfigJson() {
    const std::string asset = "achievementconfigjson", key = "achievementList";
    ContentReport report;
    achievementInfoList.clear();
    auto doc = LoadConfigDocument(asset, report);
    const nlohmann::json* arr = doc ? ConfigRootArray(*doc, asset, key, report) : nullptr;
    if (!arr) return report;
    ReadRecords<Data_AchievementInfo>(*arr, asset, key, report, [&](const Data_AchievementInfo& a, size_t i) {
        const std::string place = RecordPlace(asset, key, i);
        if (!IsReportedType(a.m_type))
            report.warnings.push_back(place + ".m_type: " + std::to_string(a.m_type) + " is never reported");
        // Compares with the records already kept, so of two records with id 7 the second is the
        // one reported.
        for (const auto& other : achievementInfoList)
            if (other.m_id == a.m_id) report.errors.push_back(place + ".m_id: " + std::to_string(a.m_id) + " repeats");
        achievementInfoList.push_back(a);
    });
    return report;
}

// One event can unlock several records: with needs of 10 and 50, a nowArg of 60 unlocks both, in
// table order.
void AchievementController::OnAchievementEvent(int type, int type_arg, float nowArg) {
    for (const auto& info : achievementInfoList) {
        if (info.m_type != type || IsAchievementUnlock(info.m_id)) continue;
        // A table argument of -1 accepts whatever argument the event carries.
        if (info.m_type_arg != -1 && info.m_type_arg != type_arg) continue;
        // The threshold is inclusive: for a need of 100, 99 is skipped and 100 unlocks.
        if (nowArg < info.m_needArg) continue;
        DataManager::localData.unlockAchievementList.push_back(info.m_id);
        DataManager::localData.pendingAchievementList.push_back(info.m_id);
        tempAchievementInfoList.push_back(info);
    }
}

bool AchievementController::IsAchievementUnlock(int achievementId) {
    const auto& list = DataManager::localData.unlockAchievementList;
    return std::find(list.begin(), list.end(), achievementId) != list.end();
}

bool AchievementController::IsAchievementPending(int achievementId) {
    const auto& list = DataManager::localData.pendingAchievementList;
    return std::find(list.begin(), list.end(), achievementId) != list.end();
}

void AchievementController::RestorePendingList() {
    // Starting from empty keeps a repeated call from listing a reward twice.
    tempAchievementInfoList.clear();
    for (int id : DataManager::localData.pendingAchievementList) {
        auto it = std::find_if(achievementInfoList.begin(), achievementInfoList.end(),
                               [id](const Data_AchievementInfo& a) { return a.m_id == id; });
        if (it == achievementInfoList.end()) {
            Log::Error("待发放的成就 " + std::to_string(id) + " 不在成就表中，奖励保留");
            continue;
        }
        tempAchievementInfoList.push_back(*it);
    }
}

// Only gold gives a non-zero return: a gold reward of 50 returns 50, while an unlock returns 0. A
// type without a case grants nothing.
int AchievementController::GrantReward(const Data_AchievementInfo& info) {
    LocalData& d = DataManager::localData;
    SerializationDictionary<int, bool>* made = nullptr;
    switch (info.m_reward_type) {
        case 0: d.gold += info.m_rewardArg; return info.m_rewardArg;
        case 1: made = &d.unlockedRoleDic; break;
        case 3: made = &d.unlockedInitiativeWeaponDic; break;
        case 4: made = &d.unlockedPassiveWeaponDic; break;
        default: return 0;
    }
    // Made available, not owned; an entry already there (owned or revealed) stays as it is.
    if (!made->ContainsKey(info.m_rewardArg)) made->Set(info.m_rewardArg, false);
    return 0;
}

std::vector<Data_AchievementInfo> AchievementController::PayPendingRewards() {
    // Takes the whole list, so a second call pays nothing until another unlock or restore fills
    // it.
    std::vector<Data_AchievementInfo> waiting = std::move(tempAchievementInfoList), paid;
    tempAchievementInfoList.clear();
    auto& saved = DataManager::localData.pendingAchievementList;
    for (const auto& info : waiting) {
        auto it = std::find(saved.begin(), saved.end(), info.m_id);
        // Paid only while still pending in the record, so no reward can be granted twice.
        if (it == saved.end()) continue;
        // With the id gone, a later record in this batch carrying the same id fails the check
        // above.
        saved.erase(it);
        GrantReward(info);
        paid.push_back(info);
    }
    return paid;
}

// The reward types match the cases in GrantReward; a new type needs a case in both.
std::string AchievementController::GetRewardIcon(const Data_AchievementInfo& info) {
    switch (info.m_reward_type) {
        case 0: return ResourceUtils::GetSprite_Gold();
        case 1: return ResourceUtils::GetSprite_Role(info.m_rewardArg);
        case 3: return ResourceUtils::GetSprite_Weapon(info.m_rewardArg);
        case 4: return ResourceUtils::GetSprite_Passive(info.m_rewardArg);
        default: return "";
    }
}
