/*
 * Builds the start screen and keeps its gold, role, mode, resume button and hint marks in step
 * with the saved data. Awake finds the nodes by the names RegisterTemplate gave them, Start
 * connects the buttons and the update events, and each OnShow repaints and saves. Buttons that
 * leave the screen share leaving_, which blocks further presses until the next OnShow clears it.
 * Screens opened on top leave it alone, since the start screen stays up beneath them. Other
 * screens ask for a repaint by raising UIManager's events rather than by calling in here.
 */
#include "ui/StartUI.h"

#include "host/ADGGType.h"
#include "core/BundleManager.h"
#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "core/GameMain.h"
#include "core/RunModes.h"
#include "host/AAAUMengEvent.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/RunRecord.h"
#include "services/ScreenKit.h"
#include "services/SigninController.h"
#include "ui/BattleKit.h"
#include "ui/MenuKit.h"
#include "ui/ModeUI.h"
#include "ui/ResultUI.h"
#include "ui/StartFollowUps.h"
#include "ui/StoreButtons.h"
#include "ui/UIManager.h"

namespace {
constexpr int kPeasRole = 3;
}  // namespace

void StartUI::Awake() {
    ins = this;
    SceneObject* r = gameObject();
    startBtn = BattleKit::ButtonAt(r, "startBtn");
    talentBtn = BattleKit::ButtonAt(r, "talentBtn");
    propBtn = BattleKit::ButtonAt(r, "propBtn");
    historyBtn = BattleKit::ButtonAt(r, "historyBtn");
    modeBtn = BattleKit::ButtonAt(r, "modeBtn");
    achievementBtn = BattleKit::ButtonAt(r, "achievementBtn");
    settingBtn = BattleKit::ButtonAt(r, "settingBtn");
    roleBtn = BattleKit::ButtonAt(r, "roleBtn");
    dailyBtn = BattleKit::ButtonAt(r, "dailyBtn");
    signinBtn = BattleKit::ButtonAt(r, "signinBtn");
    goldBtn = BattleKit::ButtonAt(r, "goldBtn");
    peasRoleBtn = BattleKit::ButtonAt(r, "peasRoleBtn");
    resumeBtn = BattleKit::ButtonAt(r, "resumeBtn");
    resumeInfoTxt = BattleKit::LabelAt(r, "resumeInfoTxt");
    goldCountTxt = BattleKit::LabelAt(r, "goldCountTxt");
    roleNameTxt = BattleKit::LabelAt(r, "roleNameTxt");
    goldBar = r->FindDeep("goldBar");
    // A picture's place among the children is its role's m_id: UpdateUI activates the child whose
    // index equals it. The template must therefore keep adding the pictures in id order, without
    // gaps.
    if (SceneObject* pictures = r->FindDeep("roleSprite"))
        for (size_t i = 0; i < pictures->childCount(); ++i) roleSprite.push_back(pictures->GetChild(i));
    redPos_roleBtn = r->FindDeep("redPos_roleBtn");
    redPos_talentBtn = r->FindDeep("redPos_talentBtn");
    redPos_dailyBtn = r->FindDeep("redPos_dailyBtn");
    redPos_signinBtn = r->FindDeep("redPos_signinBtn");
    touch_startBtn = r->FindDeep("touch_startBtn");
    touch_talentBtn = r->FindDeep("touch_talentBtn");
    touch_dailyBtn = r->FindDeep("touch_dailyBtn");
}

void StartUI::Start() {
    if (AudioManager::ins) AudioManager::ins->PlayBGM(AudioManager::main_bg, true, 1);
    Adaptive(gameObject());
    DataManager::localData.playerInfo.islockrole = false;

    // Skips a button that wasn't found, so a missing node costs its own action and the others
    // still work.
    auto bind = [](Button* b, std::function<void()> fn) {
        if (b) b->AddListener(std::move(fn));
    };
    bind(startBtn, [this] { OnClickStart(); });
    bind(talentBtn, [this] { OpenFull(UIManager::TalentUI); });
    bind(propBtn, [this] { OpenFull(UIManager::PropUI); });
    bind(historyBtn, [this] { OpenFull(UIManager::HistoryUI); });
    bind(modeBtn, [this] { OpenFull(ModeUI::Name); });
    bind(achievementBtn, [this] { OpenFull(UIManager::AchievementUI); });
    bind(settingBtn, [this] { OpenFull(UIManager::SettingUI); });
    bind(dailyBtn, [this] { OpenFull(UIManager::DailyUI); });
    // With GameConfig::Controllable off, a press does nothing at all: no sound and no screen.
    bind(roleBtn, [this] {
        if (GameConfig::Controllable) OpenFull(UIManager::RoleUI);
    });
    bind(peasRoleBtn, [this] { OpenOnTop(UIManager::VideoGetPeasUI); });
    bind(signinBtn, [this] { OpenOnTop(UIManager::SigninUI); });
    bind(goldBtn, [this] { OnClickGold(); });
    bind(resumeBtn, [this] { OnClickResume(); });

    // These two subscriptions last from Start to OnDestroy, so gold and marks are updated even
    // while this screen is hidden. The owner and the name together identify an entry, and
    // OnDestroy has to pass the same pair to remove it.
    UIManager::StartUpdateGoldUI.Add(this, "UpdateUI", [this] { UpdateUI(); });
    UIManager::UpdateUI_StartUI_BtnRedPos.Add(this, "CheckRedposUI", [this] { CheckRedposUI(); });
}

void StartUI::OnDestroy() {
    // The handlers capture this, so they must be gone from the events before the object is.
    UIManager::StartUpdateGoldUI.Remove(this, "UpdateUI");
    UIManager::UpdateUI_StartUI_BtnRedPos.Remove(this, "CheckRedposUI");
    if (ins == this) ins = nullptr;
}

// The offer button's event is followed only while the screen is enabled. A role gained in the
// meantime would go unnoticed, which is why the button is brought up to date here as well.
void StartUI::OnEnable() {
    UIManager::UpdateUI_StartUI_PeasRoleBtn.Add(this, "UpdatePeasRoleBtnUI", [this] { UpdatePeasRoleBtnUI(); });
    UpdatePeasRoleBtnUI();
    CheckRedposUI();
}

void StartUI::OnDisable() { UIManager::UpdateUI_StartUI_PeasRoleBtn.Remove(this, "UpdatePeasRoleBtnUI"); }

void StartUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    StartFollowUps::OnStartUIShown(gameObject());
    // OpenFull and OnClickStart leave this set when they go. Without the reset, their buttons
    // would stay dead after the first return.
    leaving_ = false;
    UpdateUI();
    UpdateResumeBtn();
    // Every visit stores progress, so a first run's record exists even if the process dies here.
    DataManager::SaveData();
    CheckUMengEvent();
}

void StartUI::UpdateUI() {
    const LocalData& d = DataManager::localData;
    if (goldCountTxt) goldCountTxt->text = std::to_string(d.gold);
    auto role = Dx_Config::IDToRoleDic.find(d.roleid);
    // An id that isn't in the role table gives -1, which matches no picture, so all of them are
    // hidden and the name is left blank.
    const int shown = role != Dx_Config::IDToRoleDic.end() ? role->second.m_id : -1;
    if (roleNameTxt) roleNameTxt->text = role != Dx_Config::IDToRoleDic.end() ? role->second.m_name : "";
    for (size_t i = 0; i < roleSprite.size(); ++i) roleSprite[i]->SetActive(int(i) == shown);
    if (modeBtn) {
        const RunModes::Run& c = RunModes::Chosen();
        // The daily mode is given tier -1, whatever tier the choice holds.
        BattleKit::SetText(modeBtn->gameObject(), "label", ModeUI::ChoiceText(c.mode, c.mode == "daily" ? -1 : c.tier));
    }
}

// Recomputes every hint mark from the saved data. The marks are hidden first and then switched on
// by rule, so one whose reason has gone doesn't linger. The order of the blocks matters, because
// at most one pointing hand may remain: daily displaces talent, start displaces both, and a
// displaced hand becomes a red dot. Take a first game with 500 gold, talents and daily tasks
// unopened and a task in state -1: the start hand remains, with dots on talent and daily.
void StartUI::CheckRedposUI() {
    using MenuKit::Show;
    using MenuKit::Shown;
    LocalData& d = DataManager::localData;
    for (SceneObject* o : {redPos_roleBtn, redPos_talentBtn, redPos_dailyBtn, touch_talentBtn, touch_startBtn, touch_dailyBtn})
        Show(o, false);

    SceneObject* signin = signinBtn ? signinBtn->gameObject() : nullptr;
    if (d.isFirstGame) {
        Show(touch_startBtn, true);
        Show(signin, false);
    } else {
        Show(signin, true);
        // This dot is missing from the list hidden above because it is set either way here. In a
        // first game it disappears along with its whole button.
        Show(redPos_signinBtn, SigninController::GetIsCanSignin());
    }

    // The pair is bound by reference, so setting owned below writes straight into the saved data's
    // dictionary. The scan stops at the first role the gold covers, which is enough for the dot; a
    // further free role waits for the next call.
    for (auto& [id, owned] : d.unlockedRoleDic) {
        if (owned) continue;
        auto role = Dx_Config::IDToRoleDic.find(id);
        const int price = role != Dx_Config::IDToRoleDic.end() ? role->second.m_gold : 0;
        if (price > d.gold) continue;
        Show(redPos_roleBtn, true);
        if (price == 0) {
            owned = true;
            Log::Info("自动购买角色");
        }
        break;
    }

    if (d.isOpenedTalent) {
        for (size_t k = 0; k < GameConfig::TalentConfig.size() && k < d.talentLevel.size(); ++k) {
            const TalentConfig& c = GameConfig::TalentConfig[k];
            const int level = d.talentLevel[k];
            // The price at index level is the cost of the next level. With prices {100, 200, 300},
            // a talent at level 2 needs 300 gold, and exactly 300 is enough. At level 3 the list
            // has no entry, so the size check skips the talent before the index is used, even if
            // m_maxLevel is higher.
            if (level < c.m_maxLevel && size_t(level) < c.m_price.size() && c.m_price[size_t(level)] <= d.gold) {
                Show(redPos_talentBtn, true);
                break;
            }
        }
    } else if (d.gold >= 400) {
        // The hand replaces the dot until talents have been opened once, and needs no price
        // lookup.
        Show(touch_talentBtn, true);
    }

    for (const auto& [id, task] : d.dailyTaskStateDic) {
        if (task.m_state != -1) continue;
        if (d.isOpenedDaily) {
            Show(redPos_dailyBtn, true);
        } else {
            Show(touch_dailyBtn, true);
            // The talent hand was set by the block above, so this test works only after it.
            if (Shown(touch_talentBtn)) {
                Show(touch_talentBtn, false);
                Show(redPos_talentBtn, true);
            }
        }
        break;
    }

    // Has to come last: it turns hands that the earlier blocks have shown into dots, so that a
    // first-time player is pointed at the start button alone.
    if (Shown(touch_startBtn)) {
        if (Shown(touch_talentBtn)) {
            Show(touch_talentBtn, false);
            Show(redPos_talentBtn, true);
        }
        if (Shown(touch_dailyBtn)) {
            Show(touch_dailyBtn, false);
            Show(redPos_dailyBtn, true);
        }
    }
}

void StartUI::UpdatePeasRoleBtnUI() {
    // The key alone decides; the value stored under it isn't looked at.
    const bool hasPeas = DataManager::localData.unlockedRoleDic.ContainsKey(kPeasRole);
    if (peasRoleBtn) peasRoleBtn->gameObject()->SetActive(!hasPeas);
    // Both buttons are placed at the same spot in the template, so exactly one of them may be
    // active here.
    if (goldBtn) goldBtn->gameObject()->SetActive(hasPeas);
}

void StartUI::CheckUMengEvent() { AAAUMengEvent::OnStartUIShown(); }

void StartUI::OnClickStart() {
    if (leaving_) return;
    MenuKit::Sound(AudioManager::click_start);
    // Returns before leaving_ is set, so the rest of the screen stays usable when no run can be
    // started.
    if (!onStartRun) {
        UIManager::ShowFloatTextUI("战场正在布置，敬请期待！");
        return;
    }
    // Set before the call, so that a second press can't start another run.
    leaving_ = true;
    onStartRun();
}

void StartUI::UpdateResumeBtn() {
    if (!resumeBtn) return;
    const RunRecord::Offer offer = RunRecord::CheckPending();
    resumeBtn->gameObject()->SetActive(offer.present);
    // The text is written only for a pending run; otherwise the button around it is hidden and
    // whatever it last said isn't seen.
    if (resumeInfoTxt && offer.present)
        resumeInfoTxt->text = ResultUI::FormatTime(offer.seconds) + "  Lv " + std::to_string(offer.level);
}

void StartUI::OnClickResume() {
    // The request flag also stops a second press, since leaving_ isn't set on this path.
    if (leaving_ || RunRecord::resumeRequested) return;
    MenuKit::Sound(AudioManager::click_start);
    // Not leaving yet: a journal refused before its run starts leaves this screen in use.
    RunRecord::resumeRequested = true;  // the game loop replays between ticks
}

void StartUI::OnClickGold() {
    MenuKit::Click();
    GameMain::ShowVideo([] {
        // Read when the callback runs, not at the press, because the screen may have been
        // destroyed during the video.
        StartUI* self = StartUI::ins;
        if (!self) return;
        MenuKit::Sound(AudioManager::getgold);
        DataManager::localData.gold += 1000;
        DataManager::SaveData();
        self->UpdateUI();
        if (self->goldBar) UIManager::ShowFlyGold(10, UISystem::ScreenRect(self->goldBar));
        UIManager::ShowFloatTextUI(Dx_Config::STRING_GETGOLD);
        // The extra 1000 gold can bring a role or a talent within reach, so the marks are worked
        // out again.
        self->CheckRedposUI();
    });
}

// Replaces the start screen with another one. The template check comes before any change, so a
// refused press leaves both the screen and leaving_ as they were.
void StartUI::OpenFull(const std::string& name) {
    if (leaving_) return;
    MenuKit::Click();
    // A screen this build lacks would leave the player on an empty canvas.
    if (!BundleManager::HasTemplate(name)) {
        Log::Warning("screen " + name + " is not in this build");
        return;
    }
    leaving_ = true;
    UIManager::HideUI(UIManager::StartUI);
    UIManager::ShowUI(name, UIManager::UI, {});
}

// Opens a screen while the start screen stays visible. It doesn't set leaving_: the start screen
// isn't hidden here, so no new OnShow would be due to clear it.
void StartUI::OpenOnTop(const std::string& name) {
    MenuKit::Click();
    if (!BundleManager::HasTemplate(name)) {
        Log::Warning("screen " + name + " is not in this build");
        return;
    }
    UIManager::ShowUI(name, UIManager::UI, {});
}

void StartUI::RegisterTemplate() {
    Templates::Register(UIManager::StartUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::StartUI);
        SceneObject* act = root->Find("actNode");
        MenuKit::Backdrop(act, 0);
        ScreenKit::Title(act, {0, 360})->localScale = {0.72f, 0.72f, 1};

        MenuKit::GoldBar(act, "goldBar", "goldCountTxt", {0, 0}, {230, 100});
        ScreenKit::LabeledButton(act, "historyBtn", "ui/btn_yellow", "战绩", {0, 0}, {160, 550}, {250, 130}, 52);
        // Gold and a role for a video are free with ads off: those offers exist only with ads.
        IconButton(act, "goldBtn", "ui/btn_round", "ui/icon_gold_video", {1, 0}, {-110, 105}, 150, "免费金币")
            ->gameObject()->AddComponent<ADGGType>();
        IconButton(act, "peasRoleBtn", "ui/btn_round", "ui/icon_peas_video", {1, 0}, {-110, 105}, 150, "免费角色")
            ->gameObject()->AddComponent<ADGGType>();

        // The current role, standing in the calm middle of the garden.
        Decor(act, "roleGlow", "ui/glow", {0.5f, 0}, {0, 1000}, {620, 620});
        SceneObject* pictures = UIBuild::Node(act, "roleSprite", {0.5f, 0}, {0, 1000}, {420, 525});
        // The pictures start hidden, and UpdateUI switches on the one for the current role.
        for (int i = 0; i < kRolePictures; ++i)
            Decor(pictures, "role_" + std::to_string(i), "role_role/" + std::to_string(i), {0.5f, 0.5f}, {0, 0},
                  {420, 525})
                ->gameObject()
                ->SetActive(false);
        SceneObject* plate = UIBuild::Node(act, "rolePlate", {0.5f, 0}, {0, 1310}, {440, 110});
        ScreenKit::Slice(UIBuild::AddImage(plate, "ui/panel_header"), 36, 1.2f);
        plate->GetComponent<Image>()->raycastTarget = false;
        Caption(plate, "roleNameTxt", "", {0.5f, 0.5f}, {0, -4}, {400, 90}, 60);

        // Under the start button: which run it starts, and the way to choose another.
        ScreenKit::LabeledButton(act, "modeBtn", "ui/btn_blue", "标准", {0.5f, 1}, {0, -85}, {560, 130}, 46);
        Button* start = ScreenKit::LabeledButton(act, "startBtn", "ui/btn_start", "开始游戏", {0.5f, 1}, {0, -262},
                                                 {580, 180}, 76);
        MenuKit::Hand(start->gameObject(), "touch_startBtn", 150, {1, 1}, {-38, 15});
        // Title and the killed run's clock and level, both on the button: the role plate sits just above.
        Button* resume = ScreenKit::LabeledButton(act, "resumeBtn", "ui/btn_start", "", {0.5f, 1}, {0, -465}, {580, 190});
        Caption(resume->gameObject(), "resumeTitleTxt", "继续上局", {0.5f, 0.5f}, {0, -30}, {520, 76}, 50);
        Caption(resume->gameObject(), "resumeInfoTxt", "", {0.5f, 0.5f}, {0, 40}, {520, 56}, 40);
        // Hidden until UpdateResumeBtn finds a run that can be continued.
        resume->gameObject()->SetActive(false);

        struct Entry {
            const char* name;
            const char* icon;
            const char* caption;
            const char* redDot;
            const char* hand;
        };
        // A null redDot or hand means the button gets no such mark. The other names must match the
        // strings in Awake, or the mark would stay in its built state.
        const Entry left[] = {{"talentBtn", "ui/icon_talent", "天赋", "redPos_talentBtn", "touch_talentBtn"},
                              {"roleBtn", "ui/icon_role", "角色", "redPos_roleBtn", nullptr},
                              {"propBtn", "ui/icon_prop", "道具", nullptr, nullptr}};
        const Entry right[] = {{"achievementBtn", "ui/icon_achievement", "成就", nullptr, nullptr},
                               {"dailyBtn", "ui/icon_daily", "每日任务", "redPos_dailyBtn", "touch_dailyBtn"},
                               {"signinBtn", "ui/icon_signin", "签到", "redPos_signinBtn", nullptr},
                               {"settingBtn", "ui/icon_setting", "设置", nullptr, nullptr}};
        // Hands point in from the middle of the screen on the left column, from below on the right.
        auto column = [act](const auto& entries, Vec2 anchor, float x) {
            // Within the lambda, left is this flag and not the entry array of the same name. An x
            // anchor of 0 means the left column.
            const bool left = anchor.x == 0;
            // Rows are 250 apart: 720, 970, 1220 and 1470. The left column has three entries, so
            // the Game Center button below takes the fourth row at 1470, level with the last
            // button on the right.
            float y = 720;
            for (const Entry& e : entries) {
                SceneObject* b = IconButton(act, e.name, "ui/btn_square", e.icon, anchor, {x, y}, 170, e.caption)
                                     ->gameObject();
                // A plate under the caption keeps it readable over the fence and the bushes.
                SceneObject* plate = UIBuild::Node(b, "captionPlate", {0.5f, 1}, {0, 27}, {250, 54});
                ScreenKit::Slice(UIBuild::AddImage(plate, "ui/toast_bg"), 32, 0.84f);
                plate->GetComponent<Image>()->raycastTarget = false;
                // The caption already exists when the plate is added, and later siblings are drawn
                // on top, so the plate is moved to the front of the list to lie beneath it.
                plate->SetAsFirstSibling();
                if (e.redDot) MenuKit::RedDot(b, e.redDot);
                if (e.hand) MenuKit::Hand(b, e.hand, 130, left ? Vec2{1, 0.5f} : Vec2{1, 1}, left ? Vec2{40, 50} : Vec2{-76, -12});
                y += 250;
            }
        };
        column(left, {0, 0}, 125);
        StoreButtons::AddGameCenter(act, {0, 0}, {125, 1470}, 170);
        column(right, {1, 0}, -140);  // "Achievements" needs the room to the edge
        // Toasts: the sky between the title and the role, clear of every button.
        UIBuild::Node(act, "toastBand", {0.5f, 0}, {0, 670}, {620, 100});
        // Added after the whole tree is built, since Awake looks its nodes up by name.
        root->AddComponent<StartUI>();
        return root;
    });
}
