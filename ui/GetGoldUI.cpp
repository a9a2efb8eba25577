/*
 * Offers the player gold for a video and pays it out when the video's callback runs.
 * RegisterTemplate builds the node tree, Awake finds the buttons in it by name, and Start attaches
 * their clicks. OnShow notes where the asking counter stands on screen, and the reward callback
 * later reads that to aim the flying coins. The callback reaches the screen through the static
 * ins, which Awake sets and OnDestroy clears.
 */
#include "ui/GetGoldUI.h"

#include "host/ADGGType.h"
#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/GameMain.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/EscapeBack.h"
#include "ui/MenuKit.h"
#include "ui/UIManager.h"

namespace {
// The pointer form of any_cast gives null on a type mismatch instead of throwing, so the two
// accepted types are tried in turn and an argument of another type ends as null.
SceneObject* ObjectArg(const std::any& a) {
    if (auto* o = std::any_cast<SceneObject*>(&a)) return *o;
    if (auto* h = std::any_cast<ObjectHandle>(&a)) return h->get();
    return nullptr;
}
}  // namespace

void GetGoldUI::Awake() {
    ins = this;
    getBtn = BattleKit::ButtonAt(gameObject(), "getBtn");
    closeBtn = BattleKit::ButtonAt(gameObject(), "closeBtn");
}

void GetGoldUI::Start() {
    Adaptive(gameObject());
    if (getBtn) getBtn->AddListener([this] { GetBtnOnClick(); });
    if (closeBtn) closeBtn->AddListener([this] { CloseBtnOnClick(); });
}

void GetGoldUI::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void GetGoldUI::OnShow(const UIArgs& args) {
    BaseUI::OnShow({});
    gameObject()->SetAsLastSibling();
    // Without the reset, a show with no counter would send the coins to the previous asker's
    // place.
    targetPos.reset();
    if (!args.empty())
        if (SceneObject* target = ObjectArg(args[0])) targetPos = UISystem::ScreenRect(target);
}

void GetGoldUI::GetBtnOnClick() {
    MenuKit::Click();
    // Captures nothing and asks for ins when it runs, since the screen may be gone by then; in
    // that case it returns before any gold is added.
    GameMain::ShowVideo([] {
        GetGoldUI* self = GetGoldUI::ins;
        if (!self) return;
        MenuKit::Sound(AudioManager::getgold);
        DataManager::localData.gold += kReward;
        UIManager::HideUI(UIManager::GetGoldUI);
        UIManager::StartUpdateGoldUI.Raise();
        UIManager::UpdateUI_TalentUI_FefreshRedPos.Raise();
        if (self->targetPos) UIManager::ShowFlyGold(10, *self->targetPos);
        UIManager::ShowFloatTextUI(Dx_Config::STRING_GETGOLD);
        DataManager::SaveData();
    });
}

void GetGoldUI::CloseBtnOnClick() {
    MenuKit::Click();
    UIManager::HideUI(UIManager::GetGoldUI);
}

void GetGoldUI::RegisterTemplate() {
    Templates::Register(UIManager::GetGoldUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::GetGoldUI);
        SceneObject* act = root->Find("actNode");
        Dim(act, 0.7f);
        SceneObject* p = Panel(act, "panel", {0.5f, 0.5f}, {0, 0}, {880, 900});
        Ribbon(p, "header", "金币不足", {0.5f, 0}, {0, -10}, {620, 196}, 72);
        Decor(p, "glow", "ui/glow", {0.5f, 0}, {0, 370}, {420, 420});
        Decor(p, "coins", "weapon/2", {0.5f, 0}, {0, 370}, {280, 280});
        // The figure is written out here and in the text below, so a new kReward needs both
        // changed too.
        Label* amount = Caption(p, "amount", "+1000", {0.5f, 0}, {0, 560}, {500, 100}, 84, ScreenKit::kGold);
        amount->outlineWidth = 8;
        Label* t = Caption(p, "text", "观看视频，免费领取1000金币", {0.5f, 0}, {0, 650}, {780, 70}, 46, ScreenKit::kBrown);
        t->outlineWidth = 0;
        SceneObject* get = ScreenKit::LabeledButton(p, "getBtn", "ui/btn_yellow", "", {0.5f, 1}, {0, -110}, {560, 150})
                               ->gameObject();
        get->AddComponent<ADGGType>();
        Decor(get, "video", "ui/icon_video", {0, 0.5f}, {90, 0}, {96, 96});
        Caption(get, "label", "免费领取", {0.5f, 0.5f}, {40, 0}, {380, 100}, 60);
        IconButton(p, "closeBtn", "ui/btn_close", "", {1, 0}, {-30, 30}, 130)->gameObject()->AddComponent<EscapeBack>();
        // Toasts: under the panel, over the dimmed screen behind.
        UIBuild::Node(act, "toastBand", {0.5f, 0}, {0, 1500}, {880, 100});
        root->AddComponent<GetGoldUI>();
        return root;
    });
}
