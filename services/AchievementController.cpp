#include "services/AchievementController.h"

#include <algorithm>

#include "core/DataManager.h"
#include "services/ResourceUtils.h"

namespace {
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
        for (const auto& other : achievementInfoList)
            if (other.m_id == a.m_id) report.errors.push_back(place + ".m_id: " + std::to_string(a.m_id) + " repeats");
        achievementInfoList.push_back(a);
    });
    return report;
}

void AchievementController::OnAchievementEvent(int type, int type_arg, float nowArg) {
    for (const auto& info : achievementInfoList) {
        if (info.m_type != type || IsAchievementUnlock(info.m_id)) continue;
        if (info.m_type_arg != -1 && info.m_type_arg != type_arg) continue;
        if (nowArg < info.m_needArg) continue;
        DataManager::localData.unlockAchievementList.push_back(info.m_id);
        tempAchievementInfoList.push_back(info);
    }
}

bool AchievementController::IsAchievementUnlock(int achievementId) {
    const auto& list = DataManager::localData.unlockAchievementList;
    return std::find(list.begin(), list.end(), achievementId) != list.end();
}

std::string AchievementController::GetRewardIcon(const Data_AchievementInfo& info) {
    switch (info.m_reward_type) {
        case 0: return ResourceUtils::GetSprite_Gold();
        case 1: return ResourceUtils::GetSprite_Role(info.m_rewardArg);
        case 3: return ResourceUtils::GetSprite_Weapon(info.m_rewardArg);
        case 4: return ResourceUtils::GetSprite_Passive(info.m_rewardArg);
        default: return "";
    }
}
