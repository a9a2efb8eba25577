#pragma once
#include <string>

#include "services/BaseUI.h"

class Button;
class Image;
class Label;

/// The end of every run: what was held, kills, level and time, and the gold it pays (twice
/// after a video). Feeds the achievement and daily-task counters.
class ResultUI : public BaseUI {
public:
    static inline ResultUI* ins = nullptr;

    Button* continueBtn = nullptr;
    Button* videoBtn = nullptr;
    Button* talentBtn = nullptr;
    /// Keeps the run's journal as a replay file; shown while there is a journal to keep.
    Button* saveReplayBtn = nullptr;
    SceneObject* redPos_talentBtn = nullptr;
    SceneObject* touch_talentBtn = nullptr;
    Label* time_text = nullptr;
    Label* kill_text = nullptr;
    Label* lv_text = nullptr;
    Label* gold_text = nullptr;
    Image* roleIcon = nullptr;
    SceneObject* weaponParent = nullptr;
    SceneObject* passiveWeaponParent = nullptr;
    /// 1: the gold text carries a leading "+".
    int type = 1;
    /// The reward computed on show.
    int gold = 0;
    /// The run ended with the boss beaten (the boss shows this screen with the argument true).
    bool win = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnShow(const UIArgs& args) override;
    void HideUI(const UIArgs& args) override;
    /// The run as the history keeps it (JSON text), with the gold it pays.
    std::string HistoryRecord(int paid) const;
    void IncreaseAnim(float startValue, float targetValue);

    void CheckRedposUI();
    void CheckUMengEvent();
    void CheckAchievement();
    void CheckDailyTask();

    void ContinueBtnOnClick();
    void VideoBtnOnClick();
    void TalentBtnOnClick();
    void SaveReplayBtnOnClick();

    /// Collected gold + 5 per whole minute + 5, and 150 past four minutes or 100 past one.
    static int Reward(int collected, float seconds);
    /// Minutes, ":" (":0" below ten seconds), seconds: 125 s gives "2:05".
    static std::string FormatTime(float seconds);

    static void RegisterTemplate();

private:
    Routine DelayedCount();
    /// Pays `times` the reward once and leaves for `next`.
    void Leave(int times, const std::string& next);
    float seconds_ = 0;
    bool paid_ = false;
};
