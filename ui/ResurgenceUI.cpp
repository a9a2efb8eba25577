/*
 * Offers a fallen player a revive by video while a countdown runs. An answered video revives the
 * player and closes the offer; giving up or running out of time leads to ResultUI. `isstart` is
 * shared by all these paths and marks the offer as settled, so whichever comes first wins.
 * ReviveTimes limits the offer: it is raised here on a revive and set back to 0 by ResultUI.
 */
#include "ui/ResurgenceUI.h"

#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/GameConfig.h"
#include "core/GameMain.h"
#include "host/AAAUMengEvent.h"
#include "host/ADManager.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/UIManager.h"

namespace {
void Click() {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
}

// A rewarded video asked for and not answered yet covers the screen: the offer waits for its
// answer rather than running out behind it.
bool VideoPending() {
    // Without an ADManager nothing counts as pending, and the countdown runs on.
    const ADManager* ad = ADManager::instance;
    return ad && (ad->action || ad->adcallback);
}
}  // namespace

void ResurgenceUI::Awake() {
    resurgenceBtn = BattleKit::ButtonAt(gameObject(), "resurgenceBtn");
    overBtn = BattleKit::ButtonAt(gameObject(), "overBtn");
    timeText = BattleKit::LabelAt(gameObject(), "timeText");
}

void ResurgenceUI::Start() {
    Adaptive(gameObject());
    if (resurgenceBtn) resurgenceBtn->AddListener([this] { ResurgenceBtnOnClick(); });
    if (overBtn)
        overBtn->AddListener([this] {
            Click();
            OverBtnOnClick();
        });
}

void ResurgenceUI::OnEnable() {
    if (ADManager::instance) ADManager::instance->ShowInsertDelay(0.8f);
}

// A player who has already revived gets no second offer and goes straight to the result.
void ResurgenceUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::join_resurgence, 1);
    const int revives = Player::ins ? Player::ins->playerInfo.ReviveTimes : 0;
    if (revives <= 0) {
        time = 10;
        isstart = false;
        if (timeText) timeText->text = "10";
    } else {
        // Has to be cleared first: OverBtnOnClick returns at once while the flag of an earlier
        // offer is still set, and the result would not open.
        isstart = false;
        OverBtnOnClick();
    }
    CheckUMengEvent();
}

// Counts from 10 and gives up once `time` is 1 or less, so the offer lasts about nine seconds, not
// ten. The shown number is cut to a whole one, so 9.98 already reads 9.
void ResurgenceUI::Update() {
    if (isstart || VideoPending()) return;
    if (time > 1) {
        time -= Time::deltaTime;
        if (timeText) timeText->text = std::to_string(int(time));
    } else {
        OverBtnOnClick();
    }
}

void ResurgenceUI::OverBtnOnClick() {
    // Once per offer: a second press while the screen closes must not open the result twice.
    if (isstart) return;
    isstart = true;
    UIManager::HideUI(UIManager::GameUI);
    UIManager::HideUI(UIManager::ResurgenceUI);
    // Sent without an argument, which ResultUI::OnShow takes as a run not reported as won.
    UIManager::ShowUI(UIManager::ResultUI, UIManager::UI, {});
}

void ResurgenceUI::ResurgenceBtnOnClick() {
    Click();
    if (isstart) return;
    GameMain::ShowVideo([this] {
        // Tested again because the video's answer comes later: if the offer has been settled by
        // then, the player must not be revived behind the result screen.
        if (isstart) return;
        if (Player::ins) {
            // Counted as the revive is given, so that the next fall skips the offer.
            Player::ins->playerInfo.ReviveTimes += 1;
            Player::ins->RevivePlayer();
        }
        // A level-up the player fell under is still there to choose from: the battle waits for it.
        GameConfig::IsPause = UIManager::IsUp(UIManager::LevelUpUI) || UIManager::IsUp(UIManager::GuideLevelUpUI) ||
                              UIManager::IsUp(UIManager::PauseUI);
        UIManager::HideUI(UIManager::ResurgenceUI);
        // Stops Update from counting down further, which would otherwise end in the result screen
        // for a player who is alive again.
        isstart = true;
    });
}

void ResurgenceUI::CheckUMengEvent() {
    // Reported in minutes with the fraction kept, so 90 s is sent as 1.5; without a battle panel
    // it is 0.
    AAAUMengEvent::OnReviveShown(GamePanel::ins ? GamePanel::ins->gameInfo.Gametime / 60.0f : 0);
}

// The names "resurgenceBtn", "overBtn" and "timeText" are the ones Awake searches for.
void ResurgenceUI::RegisterTemplate() {
    Templates::Register("ResurgenceUI", [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen("ResurgenceUI");
        SceneObject* act = root->Find("actNode");
        Dim(act, 0.7f);
        SceneObject* p = Panel(act, "panel", {0.5f, 0.5f}, {0, -40}, {900, 1100});
        Ribbon(p, "header", "复活机会", {0.5f, 0}, {0, -10}, {640, 200}, 68);
        Decor(p, "glow", "ui/glow", {0.5f, 0}, {0, 400}, {440, 440});
        SceneObject* clock = UIBuild::Node(p, "clock", {0.5f, 0}, {0, 400}, {300, 300});
        UIBuild::AddImage(clock, "ui/btn_round_blue")->raycastTarget = false;
        Caption(clock, "timeText", "10", {0.5f, 0.5f}, {0, -8}, {280, 200}, 150, ScreenKit::kCream)->outlineWidth = 10;
        Label* hint = Caption(p, "hint", "观看视频即可满血复活，每局一次", {0.5f, 0}, {0, 640}, {820, 70}, 42, ScreenKit::kBrown);
        hint->outlineWidth = 0;
        // The give-up button comes first: it is the safe default for anything that presses the first button.
        ScreenKit::LabeledButton(p, "overBtn", "ui/btn_grey", "放弃", {0.5f, 1}, {0, -90}, {420, 140}, 56);
        // Sits above the give-up button: its lower edge is 185 from the panel's bottom and the
        // other's upper edge 160, which leaves a gap of 25.
        SceneObject* rb = ScreenKit::LabeledButton(p, "resurgenceBtn", "ui/btn_green", "", {0.5f, 1}, {0, -270}, {620, 170})
                              ->gameObject();
        Decor(rb, "video", "ui/icon_video", {0, 0.5f}, {90, 0}, {100, 100});
        Caption(rb, "label", "看视频复活", {0.5f, 0.5f}, {50, 0}, {440, 110}, 64);
        root->AddComponent<ResurgenceUI>();
        return root;
    });
}
