/*
 * Builds the seven-day table, paints which days are taken, and pays the day's gold on a press. A
 * press goes through OnSignin to GetReward, directly for the plain reward or through a video's
 * callback for the double one, and SigninController has the last word on whether the day is still
 * open. After a payment the table is repainted, progress is saved and the start screen is told
 * through UIManager's events before this screen hides. The node names given in RegisterTemplate
 * are the ones Awake and RefreshUI look up, so both sides must change together.
 */
#include "ui/SigninUI.h"

#include "core/DataManager.h"
#include "core/GameMain.h"
#include "core/ShownText.h"
#include "host/ADManager.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ScreenKit.h"
#include "services/SigninController.h"
#include "ui/BattleKit.h"
#include "ui/EscapeBack.h"
#include "ui/UIManager.h"

namespace {
const ShownText kAlreadySignedIn{"您今天已经签到过啦！"};
const ShownText kSignedIn{"签到成功!"};
const ShownText kSignin{"签到"};
const ShownText kSignedToday{"已签到"};

void Click() {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
}

/// The start screen's gold counter, else the top of the screen.
RectF GoldTarget() {
    // The entry is read only after count() has found it, so asking while the start screen isn't
    // listed adds nothing to panelList.
    SceneObject* start = UIManager::panelList.count(UIManager::StartUI) ? UIManager::panelList[UIManager::StartUI].get()
                                                                       : nullptr;
    if (SceneObject* bar = start ? start->FindDeep("goldBar") : nullptr) return UISystem::ScreenRect(bar);
    return {440, 60, 200, 100};
}
}  // namespace

void SigninUI::Awake() {
    ins = this;
    SceneObject* r = gameObject();
    // Index 0 holds "day_1", so every loop over itemArr is one behind the node names. A day that
    // isn't found stays null and RefreshUI skips it.
    for (size_t i = 0; i < itemArr.size(); ++i) itemArr[i] = r->FindDeep("day_" + std::to_string(i + 1));
    normalBtn = BattleKit::ButtonAt(r, "normalBtn");
    doubleBtn = BattleKit::ButtonAt(r, "doubleBtn");
    closeBtn = BattleKit::ButtonAt(r, "closeBtn");
}

void SigninUI::Start() {
    Adaptive(gameObject());
    if (normalBtn)
        normalBtn->AddListener([this] {
            Click();
            OnSignin(false);
        });
    if (doubleBtn)
        doubleBtn->AddListener([this] {
            Click();
            OnSignin(true);
        });
    // Raising the event after hiding restarts the start screen's 0.6 second wait, which then opens
    // the next queued screen, if there is one.
    if (closeBtn)
        closeBtn->AddListener([] {
            Click();
            UIManager::HideUI(UIManager::SigninUI);
            UIManager::DealyShowUI_StartUI_StartRoutine.Raise();
        });
}

void SigninUI::OnEnable() {
    RefreshUI();
    if (ADManager::instance) ADManager::instance->ShowInsertDelay(0.8f);
}

void SigninUI::OnDestroy() {
    // A newer instance may already have put itself in ins; clearing it unchecked would cut that
    // one off from the video callback.
    if (ins == this) ins = nullptr;
}

void SigninUI::RefreshUI() {
    const int p = DataManager::localData.signinProgress;
    // The place in the current week. With progress 9, t is 2: day_1 and day_2 are masked, and
    // day_3 is lit if today is still open.
    const int t = p % 7;
    const bool can = SigninController::GetIsCanSignin();
    // After the seventh sign-in t is back at 0, so i < t would mask nothing. With progress 7 and
    // today taken, weekDone masks all seven days; once signing in is possible again it turns false
    // and day_1 lights up for the new week. Progress 0 is left out because nothing has been taken
    // yet.
    const bool weekDone = p > 0 && t == 0 && !can;
    for (int i = 0; i < 7; ++i) {
        SceneObject* item = itemArr[size_t(i)];
        if (!item) continue;
        BattleKit::SetText(item, "rewardDesc", std::to_string(SigninController::rewardArr[i]));
        const bool lit = i == t && can;
        BattleKit::SetShown(item, "light", lit);
        BattleKit::SetShown(item, "mask", !lit && (i < t || weekDone));
    }
    // Taken today: the buttons stay (a press says so) but read as done.
    for (Button* b : {normalBtn, doubleBtn})
        if (Image* img = b ? b->gameObject()->GetComponent<Image>() : nullptr)
            img->sprite = !can ? "ui/btn_grey" : b == normalBtn ? "ui/btn_green" : "ui/btn_yellow";
    if (normalBtn) BattleKit::SetText(normalBtn->gameObject(), "label", can ? kSignin : kSignedToday);
}

void SigninUI::OnSignin(bool isDouble) {
    // Asked before the video starts, so that nobody watches one for a day that is already taken.
    if (!SigninController::GetIsCanSignin()) {
        UIManager::ShowFloatTextUI(kAlreadySignedIn);
        return;
    }
    if (!isDouble) {
        GetReward(false);
        return;
    }
    // The day is taken only when the video pays: a closed or failed video leaves it open.
    GameMain::ShowVideo([] {
        // The screen is looked up again through ins instead of capturing this, because it may have
        // been destroyed while the video ran.
        if (SigninUI::ins) SigninUI::ins->GetReward(true);
    });
}

void SigninUI::GetReward(bool isDouble) {
    // A negative result means refused. The check in OnSignin isn't enough for the double reward,
    // since time passes between the press and the end of the video.
    const int gold = SigninController::Signin(isDouble);
    if (gold < 0) {
        UIManager::ShowFloatTextUI(kAlreadySignedIn);
        return;
    }
    Log::Info("签到第 " + std::to_string(DataManager::localData.signinProgress) + " 次，获得 " + std::to_string(gold) +
              " 金币");
    // Repaints from the progress that Signin has just changed, so it has to come after that call.
    RefreshUI();
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::getgold, 1);
    UIManager::ShowFlyGold(10, GoldTarget());
    UIManager::ShowFloatTextUI(kSignedIn);
    DataManager::SaveData();
    UIManager::StartUpdateGoldUI.Raise();
    UIManager::UpdateUI_StartUI_BtnRedPos.Raise();
    UIManager::HideUI(UIManager::SigninUI);
}

void SigninUI::RegisterTemplate() {
    Templates::Register(UIManager::SigninUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::SigninUI);
        SceneObject* act = root->Find("actNode");
        Dim(act, 0.7f);
        SceneObject* p = Panel(act, "panel", {0.5f, 0.5f}, {0, 0}, {1000, 1420});
        Ribbon(p, "header", "七日签到", {0.5f, 0}, {0, -10}, {700, 210}, 76);
        SceneObject* close = UIBuild::Node(p, "closeBtn", {1, 0}, {-30, 40}, {130, 130});
        UIBuild::AddImage(close, "ui/btn_close");
        UIBuild::AddButton(close);
        close->AddComponent<EscapeBack>();
        for (int i = 0; i < 7; ++i) {
            const bool big = i == 6;
            const Vec2 size = big ? Vec2{560, 300} : Vec2{240, 300};
            // Days 1 to 6 fill two rows of three; i / 3 is an integer division and gives the row.
            // For i = 4 the column is 1 and the row is 1, which gives x = 0 and y = 630. The wide
            // seventh day sits at y = 960, where a third row would start.
            const Vec2 pos = big ? Vec2{0, 960} : Vec2{(float(i % 3) - 1) * 290, 300 + 330.0f * float(i / 3)};
            SceneObject* day = UIBuild::Node(p, "day_" + std::to_string(i + 1), {0.5f, 0}, pos, size);
            Decor(day, "light", "ui/day_light", {0.5f, 0.5f}, {0, 0}, {size.x + 60, size.y + 60});
            UIBuild::AddImage(UIBuild::Stretch(day, "card"), big ? "ui/day_card_big" : "ui/day_card")->raycastTarget =
                false;
            Caption(day, "dayTxt", "第" + std::to_string(i + 1) + "天", {0.5f, 0}, {0, 40}, {220, 56}, 40);
            Label* reward = Caption(day, "rewardDesc", "", {0.5f, 1}, {0, -50}, {220, 64}, 48, ScreenKit::kGold);
            reward->outlineWidth = 5;
            UIBuild::AddImage(UIBuild::Stretch(day, "mask"), "ui/day_mask")->raycastTarget = false;
        }
        ScreenKit::LabeledButton(p, "normalBtn", "ui/btn_green", "签到", {0.5f, 1}, {-230, -110}, {400, 150}, 60);
        SceneObject* dbl =
            ScreenKit::LabeledButton(p, "doubleBtn", "ui/btn_yellow", "", {0.5f, 1}, {230, -110}, {400, 150})
                ->gameObject();
        Decor(dbl, "video", "ui/icon_video", {0, 0.5f}, {60, 0}, {90, 90});
        Caption(dbl, "label", "双倍签到", {0.5f, 0.5f}, {40, 0}, {280, 100}, 54);
        // Toasts: under the panel, over the dimmed screen behind.
        UIBuild::Node(act, "toastBand", {0.5f, 0}, {0, 1750}, {900, 100});
        // Added last, when every node that Awake searches for by name is already in the tree.
        root->AddComponent<SigninUI>();
        return root;
    });
}
