/*
 * Shows a hint about experience gems and, once it is confirmed, lets the battle run again with
 * gems to collect. RegisterTemplate builds the panel, Start finds the button and attaches the
 * click, and OkBtnOnClick does the rest through shared state: it hides the screen, clears the
 * pause flag and raises the drop event.
 */
#include "ui/GuideLevelUpUI.h"

#include "battle/DropsController.h"
#include "core/GameConfig.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/UIManager.h"

void GuideLevelUpUI::Start() {
    Adaptive(gameObject());
    okBtn = BattleKit::ButtonAt(gameObject(), "okBtn");
    if (okBtn) okBtn->AddListener([this] { OkBtnOnClick(); });
}

void GuideLevelUpUI::OkBtnOnClick() {
    // With no audio manager the click is silent, but the hint still closes.
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
    UIManager::HideUI(UIManager::GuideLevelUpUI);
    // Cleared before the event is raised, so its handlers already find the pause flag down.
    GameConfig::IsPause = false;
    DropsController::OnDropFiveBlueGemHandle.Raise();
}

void GuideLevelUpUI::RegisterTemplate() {
    Templates::Register("GuideLevelUpUI", [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen("GuideLevelUpUI");
        SceneObject* act = root->Find("actNode");
        Dim(act, 0.55f);
        SceneObject* p = Panel(act, "panel", {0.5f, 0.5f}, {0, 0}, {900, 1000});
        Ribbon(p, "header", "小提示", {0.5f, 0}, {0, 0}, {640, 200}, 68);
        Decor(p, "glow", "ui/glow", {0.5f, 0}, {0, 330}, {380, 380});
        Decor(p, "gem", "drop/gem_0", {0.5f, 0}, {-110, 330}, {150, 150});
        Decor(p, "gem2", "drop/gem_1", {0.5f, 0}, {0, 300}, {150, 150});
        Decor(p, "gem3", "drop/gem_2", {0.5f, 0}, {110, 330}, {150, 150});
        Label* text = Caption(p, "text", "击败怪物会掉落经验宝石。\n靠近宝石就能拾取，\n经验满了就能升级变强！", {0.5f, 0},
                              {0, 620}, {780, 260}, 50, ScreenKit::kBrown);
        text->outlineWidth = 0;
        text->wrap = true;
        // Start finds the button by this name; a rename here would leave the hint without a
        // working OK.
        ScreenKit::LabeledButton(p, "okBtn", "ui/btn_green", "知道了", {0.5f, 1}, {0, -110}, {460, 150}, 64);
        root->AddComponent<GuideLevelUpUI>();
        return root;
    });
}
