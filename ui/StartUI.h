#pragma once
#include <functional>
#include <vector>

#include "services/BaseUI.h"

class Button;
class Label;

/// The hub between runs: saved gold, the current role, the way into a run and into every menu,
/// red dots and pointing hands for what the player can do next.
class StartUI : public BaseUI {
public:
    static inline StartUI* ins = nullptr;

    Button* startBtn = nullptr;
    Button* talentBtn = nullptr;
    Button* propBtn = nullptr;
    Button* historyBtn = nullptr;
    Button* achievementBtn = nullptr;
    Button* settingBtn = nullptr;
    Button* roleBtn = nullptr;
    Button* dailyBtn = nullptr;
    Button* signinBtn = nullptr;
    Button* goldBtn = nullptr;
    Button* peasRoleBtn = nullptr;
    /// Offered when the last run was killed before it ended.
    Button* resumeBtn = nullptr;
    Label* resumeInfoTxt = nullptr;
    Label* goldCountTxt = nullptr;
    Label* roleNameTxt = nullptr;
    /// One picture per role identifier, in identifier order.
    std::vector<SceneObject*> roleSprite;
    SceneObject* goldBar = nullptr;
    SceneObject* redPos_roleBtn = nullptr;
    SceneObject* redPos_talentBtn = nullptr;
    SceneObject* redPos_dailyBtn = nullptr;
    SceneObject* redPos_signinBtn = nullptr;
    SceneObject* touch_startBtn = nullptr;
    SceneObject* touch_talentBtn = nullptr;
    SceneObject* touch_dailyBtn = nullptr;

    /// Number of role pictures the template carries.
    static constexpr int kRolePictures = 10;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnShow(const UIArgs& args) override;

    void UpdateUI();
    void CheckRedposUI();
    void UpdatePeasRoleBtnUI();
    void CheckUMengEvent();

    void OnClickStart();
    void OnClickGold();
    void OnClickResume();
    /// Shows the resume button when a killed run's journal can be played back.
    void UpdateResumeBtn();
    /// Hides this screen and shows the full screen `name` in its place.
    void OpenFull(const std::string& name);
    /// Shows `name` over this screen.
    void OpenOnTop(const std::string& name);

    /// What the start button leads to (the battle installs it).
    static inline std::function<void()> onStartRun;

    static void RegisterTemplate();

private:
    /// Set once a press has begun leaving this screen (for a run or a full screen) until the next
    /// show, so a second press in the closing animation cannot open a second destination.
    bool leaving_ = false;
};
