/*
 * Lets the player choose between fighting on and taking the result. OnShow raises the shared pause
 * flag, and then one of the two listeners attached in Start decides: going on rewrites the current
 * run's mode and tells the enemies controller, while the other closes the battle HUD and opens the
 * result screen. The listeners keep no state in this class; they work on the shared run settings
 * and through UIManager.
 */
#include "ui/GoOnUI.h"

#include "core/GameConfig.h"
#include "core/RunModes.h"
#include "enemies/BaseBoss.h"
#include "enemies/EnemiesController.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "ui/BattleKit.h"
#include "ui/MenuKit.h"
#include "ui/ModeUI.h"
#include "services/ScreenKit.h"
#include "ui/UIManager.h"

void GoOnUI::Awake() {
    goOnBtn = BattleKit::ButtonAt(gameObject(), "goOnBtn");
    resultBtn = BattleKit::ButtonAt(gameObject(), "resultBtn");
}

void GoOnUI::Start() {
    Adaptive(gameObject());
    if (goOnBtn)
        goOnBtn->AddListener([] {
            MenuKit::Click();
            UIManager::HideUI(Name);
            // From here the run is endless: it ends at the player's death, counted as a win.
            RunModes::Current().mode = "endless";
            // Only the mode is replaced: the label is built from the new mode and the tier the run
            // already had.
            BattleKit::SetText(UIManager::GetUI(UIManager::GameUI), "modeTxt", ModeUI::ChoiceText("endless", RunModes::Current().tier));
            if (EnemiesController::ins) EnemiesController::ins->OnBossFellGoingOn(EnemiesController::ins->Boss());
        });
    if (resultBtn)
        resultBtn->AddListener([] {
            MenuKit::Click();
            UIManager::HideUI(Name);
            // The HUD is hidden on this path only; going on leaves it up, as the battle continues.
            UIManager::HideUI(UIManager::GameUI);
            UIManager::ShowUI(UIManager::ResultUI, UIManager::UI, {true});
        });
}

void GoOnUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    GameConfig::IsPause = true;
}

void GoOnUI::RegisterTemplate() {
    Templates::Register(Name, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(Name);
        SceneObject* act = root->Find("actNode");
        Dim(act, 0.7f);
        SceneObject* p = Panel(act, "panel", {0.5f, 0.5f}, {0, 0}, {900, 900});
        Ribbon(p, "header", "挑战成功", {0.5f, 0}, {0, -10}, {660, 196}, 72);
        Label* t = Caption(p, "text", "食人花王倒下了！要继续无尽挑战吗？", {0.5f, 0}, {0, 260}, {800, 160}, 50, ScreenKit::kBrown);
        t->outlineWidth = 0;
        t->wrap = true;
        Label* d = Caption(p, "detail", "敌人每分钟变强，每十分钟再来一位花王，直到倒下；结算时算作胜利并计入多坚持的时间。",
                           {0.5f, 0}, {0, 450}, {800, 200}, 38, ScreenKit::kBrown);
        d->outlineWidth = 0;
        d->wrap = true;
        // The result first: a chooser taking the first button it finds (the bot) ends the run as before.
        ScreenKit::LabeledButton(p, "resultBtn", "ui/btn_blue", "结算", {0.5f, 1}, {210, -110}, {380, 150}, 58);
        // Created second but placed on the left: the centres lie 420 apart and each button is 380
        // wide, which leaves a gap of 40.
        ScreenKit::LabeledButton(p, "goOnBtn", "ui/btn_green", "继续挑战", {0.5f, 1}, {-210, -110}, {380, 150}, 58);
        root->AddComponent<GoOnUI>();
        return root;
    });
}
