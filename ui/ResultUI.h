#pragma once
#include <string>
#include <vector>

#include "services/BaseUI.h"
#include "ui/DeathRecap.h"
#include "ui/WeaponTable.h"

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
    /// Plays the run's last kWatchSeconds in the replay viewer, then comes back here.
    Button* watchBtn = nullptr;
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
    /// The player's life ran out (not a win, not ended from the pause screen).
    bool died = false;
    /// Each held weapon's part, and the hit points all sources took from enemies.
    std::vector<WeaponLine> weaponLines;
    int64_t damageDealt = 0;
    /// What hurt the player last, the final hit's source first.
    std::vector<RecapLine> recap;
    /// Seconds the gold count-up takes; a tap on the gold completes it.
    static constexpr float kCountSeconds = 0.4f;
    static constexpr float kWatchSeconds = 20;

    /// What the screen shows and will pay, kept across a replay watched from it (which shows the
    /// replayed result on this very screen).
    struct Shown {
        int gold = 0;
        bool win = false, died = false, paid = false;
        float seconds = 0;
        std::vector<WeaponLine> weaponLines;
        int64_t damageDealt = 0;
        std::vector<RecapLine> recap;
        std::string keptReplay, runFields;
    };
    Shown KeepShown() const;
    /// Back from the replay: what it showed. When the run could not be played back to here it is
    /// paid as shown and the start screen follows.
    void AfterWatch(const Shown& shown, bool runRestored);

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
    void WatchBtnOnClick();
    /// Shows the weapons table (0) or the recap (1).
    void ShowTab(int tab);
    /// Ends the gold count-up at the reward.
    void CompleteCount();

    /// Collected gold + 5 per whole minute + 5, and 150 past four minutes or 100 past one.
    static int Reward(int collected, float seconds);
    /// Minutes, ":" (":0" below ten seconds), seconds: 125 s gives "2:05".
    static std::string FormatTime(float seconds);

    static void RegisterTemplate();

private:
    void FillRecap();
    /// The history record's fields read off the run as the screen opens.
    std::string RunFields() const;
    void ShowReplayButtons();
    /// Pays `times` the reward once and leaves for `next`.
    void Leave(int times, const std::string& next);
    float seconds_ = 0;
    bool paid_ = false;
    uint64_t countTween_ = 0;
    /// The replay file kept of this run, for its history row.
    std::string keptReplay_;
    std::string runFields_;
};
