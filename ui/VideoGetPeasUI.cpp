/*
 * Offers a role in exchange for watching a video. The video button hands OnVideoComplete to
 * GameMain::ShowVideo; the callback closes the popup, records the role if it is new, opens the
 * unlock screen, raises the start-screen events and saves. It works only on the shared DataManager
 * and UIManager state.
 */
#include "ui/VideoGetPeasUI.h"

#include "core/DataManager.h"
#include "core/GameMain.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/EscapeBack.h"
#include "ui/MenuKit.h"
#include "ui/UIManager.h"

void VideoGetPeasUI::Awake() {
    ins = this;
    videoBtn = BattleKit::ButtonAt(gameObject(), "videoBtn");
    closeBtn = BattleKit::ButtonAt(gameObject(), "closeBtn");
}

void VideoGetPeasUI::Start() {
    Adaptive(gameObject());
    if (videoBtn) videoBtn->AddListener([this] { VideoBtnOnClick(); });
    if (closeBtn)
        closeBtn->AddListener([] {
            MenuKit::Click();
            UIManager::HideUI(UIManager::VideoGetPeasUI);
        });
}

void VideoGetPeasUI::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void VideoGetPeasUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    gameObject()->SetAsLastSibling();
}

void VideoGetPeasUI::VideoBtnOnClick() {
    MenuKit::Click();
    // The callback is static and holds no pointer to this popup, so it stays valid even if the
    // popup is destroyed while the video plays.
    GameMain::ShowVideo(OnVideoComplete);
}

void VideoGetPeasUI::OnVideoComplete() {
    UIManager::HideUI(UIManager::VideoGetPeasUI);
    LocalData& d = DataManager::localData;
    // Tests for the key, not its value, so an entry holding false also counts as owned. For an
    // owned role the unlock screen is skipped, but the events and the save still run.
    if (!d.unlockedRoleDic.ContainsKey(kPeasRole)) {
        d.unlockedRoleDic[kPeasRole] = true;
        // Written before ShowUI, whose empty arguments do not carry the role number.
        d.playerInfo.lockroleindex = kPeasRole;
        UIManager::ShowUI(UIManager::LockRoleUI, UIManager::UI, {});
    }
    UIManager::UpdateUI_StartUI_BtnRedPos.Raise();
    UIManager::UpdateUI_StartUI_PeasRoleBtn.Raise();
    // Saving last puts the role entry and lockroleindex into the same save.
    DataManager::SaveData();
}

void VideoGetPeasUI::RegisterTemplate() {
    Templates::Register(UIManager::VideoGetPeasUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::VideoGetPeasUI);
        SceneObject* act = root->Find("actNode");
        Dim(act, 0.7f);
        SceneObject* p = Panel(act, "panel", {0.5f, 0.5f}, {0, 0}, {880, 1000});
        Ribbon(p, "header", "免费角色", {0.5f, 0}, {0, -10}, {620, 196}, 72);
        Decor(p, "glow", "ui/glow", {0.5f, 0}, {0, 400}, {460, 460});
        Decor(p, "figure", "role_role/3", {0.5f, 0}, {0, 400}, {288, 360});
        Label* name = Caption(p, "name", "豌豆", {0.5f, 0}, {0, 630}, {500, 90}, 72, ScreenKit::kGold);
        name->outlineWidth = 8;
        Label* t = Caption(p, "text", "观看视频，免费获得豌豆角色", {0.5f, 0}, {0, 720}, {780, 70}, 46, ScreenKit::kBrown);
        t->outlineWidth = 0;
        // The button's own caption stays empty; a separate label sits 40 right of centre to leave
        // room for the video icon.
        SceneObject* video = ScreenKit::LabeledButton(p, "videoBtn", "ui/btn_yellow", "", {0.5f, 1}, {0, -110}, {560, 150})
                                 ->gameObject();
        Decor(video, "video", "ui/icon_video", {0, 0.5f}, {90, 0}, {96, 96});
        Caption(video, "label", "免费领取", {0.5f, 0.5f}, {40, 0}, {380, 100}, 60);
        IconButton(p, "closeBtn", "ui/btn_close", "", {1, 0}, {-30, 30}, 130)->gameObject()->AddComponent<EscapeBack>();
        root->AddComponent<VideoGetPeasUI>();
        return root;
    });
}
