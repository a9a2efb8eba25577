#include "ui/StartUI.h"

#include "core/GameConfig.h"
#include "host/AAAUMengEvent.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "ui/ScreenKit.h"
#include "ui/StartFollowUps.h"
#include "ui/UIManager.h"

void StartUI::Awake() { ins = this; }

void StartUI::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void StartUI::Start() {
    Adaptive(gameObject());
    if (SceneObject* b = gameObject()->FindDeep("startBtn")) startBtn = b->GetComponent<Button>();
    if (startBtn) startBtn->AddListener([this] { OnClickStart(); });
}

void StartUI::OnShow(const UIArgs& args) {
    BaseUI::OnShow(args);
    StartFollowUps::OnStartUIShown(gameObject());
    AAAUMengEvent::OnStartUIShown();
    if (AudioManager::ins) AudioManager::ins->PlayBGM(AudioManager::main_bg, true, 1);
}

void StartUI::OnClickStart() {
    if (!GameConfig::Controllable) return;
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::click_start, 1);
    if (onStartRun) onStartRun();
    else UIManager::ShowFloatTextUI("战场正在布置，敬请期待！");
}

void StartUI::RegisterTemplate() {
    Templates::Register("StartUI", [] {
        auto root = ScreenKit::NewScreen("StartUI");
        SceneObject* act = root->Find("actNode");
        UIBuild::AddImage(UIBuild::Stretch(act, "bg"), "ui/start_bg");
        ScreenKit::Title(act, {0, 430});
        ScreenKit::LabeledButton(act, "startBtn", "ui/btn_green", "开始游戏", {0.5f, 1}, {0, -420}, {560, 180}, 72);
        root->AddComponent<StartUI>();
        return root;
    });
}
