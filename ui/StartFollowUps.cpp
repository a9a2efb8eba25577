/*
 * Decides which screen opens by itself over the start screen, and opens them one after another.
 * InitNeedDelayShowUI puts one step into the NextUI event; raising the StartRoutine event starts a
 * short wait that ends by raising NextUI. A step shows its screen and may queue its successor,
 * which then stays pending until StartRoutine is raised again, as the sign-in screen's close
 * button does.
 */
#include "ui/StartFollowUps.h"

#include "host/ADManager.h"
#include "core/DataManager.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "services/AchievementController.h"
#include "services/DailyTaskController.h"
#include "services/SigninController.h"
#include "ui/UIManager.h"

namespace {
constexpr float kDelay = 0.6f;
constexpr int kPeasRole = 3;
}  // namespace

void StartFollowUps::OnStartUIShown(SceneObject* startScreen) {
    if (!startScreen) return;
    auto* queue = startScreen->GetComponent<StartFollowUps>();
    if (!queue) queue = startScreen->AddComponent<StartFollowUps>();
    // A game left running past midnight gets the new day's tasks on its next return here.
    DailyTaskController::InitDailyTask();
    queue->InitNeedDelayShowUI();
}

// InitNeedDelayShowUI raises this event itself, so the subscription has to be in place before it
// runs.
void StartFollowUps::OnEnable() {
    UIManager::DealyShowUI_StartUI_StartRoutine.Add(this, "ShowNeedDelayShowUI", [this] { ShowNeedDelayShowUI(); });
}

void StartFollowUps::OnDisable() { UIManager::DealyShowUI_StartUI_StartRoutine.Remove(this, "ShowNeedDelayShowUI"); }

// Queues a step that runs once: its entry is taken out of the event before the step is called, so
// a later raise doesn't open the same screen again.
void StartFollowUps::AddStep(const std::string& operation, void (StartFollowUps::*step)()) {
    UIManager::DealyShowUI_StartUI_NextUI.Add(this, operation, [this, operation, step] {
        UIManager::DealyShowUI_StartUI_NextUI.Remove(this, operation);
        (this->*step)();
    });
}

void StartFollowUps::InitNeedDelayShowUI() {
    if (!AchievementController::tempAchievementInfoList.empty()) {
        AddStep("DelayShowUI_UnlockAchievementUI", &StartFollowUps::DelayShowUI_UnlockAchievementUI);
        // Achievements skip the delay: NextUI is raised directly, and the step it runs queues what
        // comes next.
        UIManager::DealyShowUI_StartUI_NextUI.Raise();
        return;
    }
    if (DataManager::localData.isFirstGame || !SigninController::GetIsCanSignin() ||
        SigninController::isAutoOpenSigninUI) {
        AddStep("DelayShowUI_PeasVideoUI", &StartFollowUps::DelayShowUI_PeasVideoUI);
    } else {
        // Set when the step is queued, not when the screen opens, so coming back to the start
        // screen in between doesn't queue the sign-in a second time.
        SigninController::isAutoOpenSigninUI = true;
        AddStep("DelayShowUI_SigninUI", &StartFollowUps::DelayShowUI_SigninUI);
    }
    UIManager::DealyShowUI_StartUI_StartRoutine.Raise();
}

void StartFollowUps::ShowNeedDelayShowUI() {
    // A new raise during the wait starts the 0.6 seconds afresh, so there is one pending wait
    // rather than several.
    StopRoutine(wait_);
    wait_ = StartRoutine(Wait());
}

Routine StartFollowUps::Wait() {
    co_await WaitSeconds(kDelay);
    // StartRoutine is also raised when a sign-in screen opened by hand is closed, and then there
    // may be no step left to run.
    if (!UIManager::DealyShowUI_StartUI_NextUI.empty()) UIManager::DealyShowUI_StartUI_NextUI.Raise();
}

void StartFollowUps::DelayShowUI_UnlockAchievementUI() {
    UIManager::ShowUI(UIManager::UnlockAchievementUI, UIManager::UI, {});
    if (!SigninController::isAutoOpenSigninUI && SigninController::GetIsCanSignin()) {
        SigninController::isAutoOpenSigninUI = true;
        AddStep("DelayShowUI_SigninUI", &StartFollowUps::DelayShowUI_SigninUI);
    } else {
        AddStep("DelayShowUI_PeasVideoUI", &StartFollowUps::DelayShowUI_PeasVideoUI);
    }
}

void StartFollowUps::DelayShowUI_SigninUI() {
    UIManager::ShowUI(UIManager::SigninUI, UIManager::UI, {});
    AddStep("DelayShowUI_PeasVideoUI", &StartFollowUps::DelayShowUI_PeasVideoUI);
}

void StartFollowUps::DelayShowUI_PeasVideoUI() {
    if (DataManager::localData.unlockedRoleDic.ContainsKey(kPeasRole) || !UIManager::isBackStartUIWithGameUI) return;
    // Clearing the flag makes one return from a run count once, however often the start screen is
    // shown afterwards.
    UIManager::isBackStartUIWithGameUI = false;
    UIManager::backStartUIWithGameUITimes += 1;
    const int n = UIManager::backStartUIWithGameUITimes;
    // Only even counts go on: the first return shows nothing, the second may bring the offer, the
    // third shows nothing again. The count has already moved on when one of the checks below ends
    // the step.
    if (n <= 0 || n % 2 != 0) return;
    if (ADManager::instance && ADManager::instance->ggtype == 0) return;  // a role for a free "video"
    if (!Templates::Has(UIManager::VideoGetPeasUI)) {
        Log::Info("豌豆角色视频界面尚未加入，跳过 (第 " + std::to_string(n) + " 次返回)");
        return;
    }
    UIManager::ShowUI(UIManager::VideoGetPeasUI, UIManager::UI, {});
}
