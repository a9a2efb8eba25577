/*
 * Runs the launch screen on one clock, time, which Start zeroes and Update advances by each
 * frame's delta. The clock fills the bar, sends two timed events and at the end swaps this screen
 * for StartUI. The timed events depend on CheckUMengEvent having moved state from -1 to 0 when the
 * screen was shown.
 */
#include "ui/LoadingUI.h"

#include <algorithm>

#include "core/GameMain.h"
#include "host/AAAUMengEvent.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "services/ScreenKit.h"
#include "ui/StoreButtons.h"
#include "ui/UIManager.h"

void LoadingUI::OnShow(const UIArgs&) {
    // No opening animation: the first frame of the game is already this screen.
    gameObject()->SetActive(true);
    CheckUMengEvent();
}

void LoadingUI::CheckUMengEvent() {
    if (AAAUMengEvent::isFirstGame && AAAUMengEvent::isFirstOpenLoadingUI) {
        // Clearing the flag keeps a later showing from reporting again. State 0 arms the timed
        // events in Update; left at -1, neither of their conditions can match.
        AAAUMengEvent::isFirstOpenLoadingUI = false;
        state = 0;
        GameMain::OnUMengEvent("LoadingUI");
    }
}

void LoadingUI::Start() {
    Adaptive(gameObject());
    if (!slider) {
        if (SceneObject* s = gameObject()->FindDeep("slider")) slider = s->GetComponent<Image>();
    }
    if (slider) slider->fillAmount = 0;
    time = 0;
}

void LoadingUI::Update() {
    // With loadingTime 1.5 the bar is full at 1.5 s and rests until 1.7 s. After that the clock
    // stands still, so the switch to StartUI happens once.
    if (time >= loadingTime + 0.2f) return;
    time += Time::deltaTime;
    if (slider) slider->fillAmount = SliderValue();
    if (time >= 0.5f && state == 0) {
        state = 1;
        GameMain::OnUMengEvent("LoadingUI_500ms");
    } else if (time >= 1.0f && state == 1) {
        state = 2;
        GameMain::OnUMengEvent("LoadingUI_1000ms");
    }
    if (time >= loadingTime + 0.2f) {
        UIManager::HideUI(UIManager::LoadingUI);
        UIManager::ShowUI(UIManager::StartUI, UIManager::UI, {});
    }
}

// A time of 0.75 out of 1.5 gives 0.5. The clamp holds the value at 1 during the final rest, and a
// loadingTime of zero or less gives a full bar instead of a division by zero.
float LoadingUI::SliderValue() const { return loadingTime > 0 ? std::clamp(time / loadingTime, 0.0f, 1.0f) : 1.0f; }

void LoadingUI::RegisterTemplate() {
    Templates::Register("LoadingUI", [] {
        auto root = ScreenKit::NewScreen("LoadingUI");
        SceneObject* act = root->Find("actNode");
        UIBuild::AddImage(UIBuild::Stretch(act, "bg"), "ui/loading_bg");
        ScreenKit::Title(act, {0, 640});
        SceneObject* bar = UIBuild::Node(act, "bar", {0.5f, 0}, {0, 1500}, {820, 64});
        ScreenKit::Slice(UIBuild::AddImage(bar, "ui/bar_bg"), 20, 64.0f / 40.0f);
        SceneObject* fill = UIBuild::Node(bar, "slider", {0.5f, 0.5f}, {0, 0}, {800, 48});
        auto* img = UIBuild::AddImage(fill, "ui/bar_loading");
        img->fill = FillMethod::Horizontal;
        img->fillAmount = 0;
        SceneObject* text = UIBuild::Node(act, "tip", {0.5f, 0}, {0, 1600}, {900, 80});
        ScreenKit::Text(text, "正在唤醒花园……", 46);
        StoreButtons::AddHealthNotice(act, {0.5f, 1}, {0, -110}, {980, 110});
        root->AddComponent<LoadingUI>();
        return root;
    });
}
