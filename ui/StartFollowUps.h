#pragma once
#include <string>

#include "platform/Behaviour.h"

/// The start screen's queue of screens that open by themselves: newly unlocked achievements,
/// then the day's sign-in (once per process), then, every second return from a run, the
/// peas-role offer. Lives on the start screen's object, so its wait ends when the screen hides.
class StartFollowUps : public Behaviour {
public:
    /// Called from the start screen's show: attaches the queue on the first call, then decides
    /// which follow-up screens are due.
    static void OnStartUIShown(SceneObject* startScreen);

    void OnEnable() override;
    void OnDisable() override;

    void InitNeedDelayShowUI();
    /// Raises the pending steps after 0.6 seconds, unless the start screen hides first.
    void ShowNeedDelayShowUI();
    void DelayShowUI_UnlockAchievementUI();
    void DelayShowUI_SigninUI();
    void DelayShowUI_PeasVideoUI();

private:
    void AddStep(const std::string& operation, void (StartFollowUps::*step)());
    Routine Wait();
    RoutineId wait_ = 0;
};
