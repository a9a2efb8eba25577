/*
 * Hooks the achievement, daily-task and sign-in screens into the template registry and the
 * automation layer. RegisterTemplates also calls AddStateFields, so one call sets up both. The
 * state fields are callbacks: when asked, they test whether their screen is active, then build
 * JSON from DataManager::localData and the service controllers, or give a null Json when it is
 * not. Nothing is cached here.
 */
#include "ui/MetaScreens.h"

#include "core/DataManager.h"
#include "core/ScriptRegistry.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AchievementController.h"
#include "services/DailyTaskController.h"
#include "services/SigninController.h"
#include "ui/AchievementUI.h"
#include "ui/DailyUI.h"
#include "ui/SigninUI.h"
#include "ui/UIManager.h"
#include "ui/UnlockAchievementUI.h"

namespace {
using Json = Automation::Json;

// A null pointer counts as inactive, so the fields can be read before a screen has set its ins.
bool Active(const BaseUI* ui) { return ui && ui->gameObject()->activeInHierarchy(); }

Json AchievementsState() {
    const LocalData& d = DataManager::localData;
    Json claimed = Json::array();
    // Claimed is worked out as unlocked minus pending: with 1, 2 and 3 unlocked and 2 pending, it
    // is [1, 3].
    for (int id : d.unlockAchievementList)
        if (!AchievementController::IsAchievementPending(id)) claimed.push_back(id);
    Json j{{"unlocked", d.unlockAchievementList}, {"pending", d.pendingAchievementList}, {"claimed", claimed}};
    // The keys "notice" and "index" exist only while the unlock notice is up, so a reader must
    // allow for their absence.
    if (Active(UnlockAchievementUI::ins)) {
        Json shown = Json::array();
        for (const auto& e : UnlockAchievementUI::ins->tempAchievementList) shown.push_back(e.data.m_id);
        j["notice"] = shown;
        j["index"] = UnlockAchievementUI::ins->indexTxt ? UnlockAchievementUI::ins->indexTxt->text : "";
    }
    return j;
}

Json DailyState() {
    Json tasks = Json::array();
    for (const auto& [id, s] : DataManager::localData.dailyTaskStateDic) {
        // A saved task id may have no entry in the task table; its target is then reported as 0.
        auto it = DailyTaskController::idAndDailyTaskInfoDic.find(id);
        tasks.push_back({{"id", id},
                         {"progress", s.m_progress},
                         {"target", it == DailyTaskController::idAndDailyTaskInfoDic.end() ? 0 : it->second.m_taskNum},
                         {"state", s.m_state}});
    }
    return Json{{"date", DataManager::localData.date}, {"tasks", tasks}};
}

Json SigninState() {
    return Json{{"canSignin", SigninController::GetIsCanSignin()},
                {"progress", DataManager::localData.signinProgress},
                {"todayReward", SigninController::NextReward()}};
}
}  // namespace

namespace MetaScreens {
void RegisterTemplates() {
    AchievementUI::RegisterTemplate();
    UnlockAchievementUI::RegisterTemplate();
    DailyUI::RegisterTemplate();
    SigninUI::RegisterTemplate();
    AddStateFields();
}

void AddStateFields() {
    // "show-screen NAME": opens a screen on top, as a button elsewhere would.
    Automation::AddCommand("show-screen", [](const std::string& args, std::string* error) {
        // The name is checked first, so a mistyped one fails the command with a message instead of
        // reaching ShowUI.
        if (!Templates::Has(args)) {
            *error = "show-screen: no screen " + args;
            return false;
        }
        UIManager::ShowUI(args, UIManager::UI, {});
        return true;
    });
    Automation::AddStateField("achievements", [] {
        return Active(AchievementUI::ins) || Active(UnlockAchievementUI::ins) ? AchievementsState() : Json();
    });
    Automation::AddStateField("daily", [] { return Active(DailyUI::ins) ? DailyState() : Json(); });
    Automation::AddStateField("signin", [] { return Active(SigninUI::ins) ? SigninState() : Json(); });
}
}  // namespace MetaScreens
