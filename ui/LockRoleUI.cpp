/*
 * Presents the role whose index is stored in playerInfo.lockroleindex and can make it the current
 * one. Awake finds the controls by the node names the template gives them and builds the list of
 * picture names, Start wires the buttons, and OnShow picks the picture anew at each showing. Both
 * buttons hide the screen, but only selectBtn changes roleid.
 */
#include "ui/LockRoleUI.h"

#include "core/DataManager.h"
#include "host/ADManager.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/EscapeBack.h"
#include "ui/MenuKit.h"
#include "ui/UIManager.h"

namespace {
// Picture names run from role_role/0 to role_role/9; a role with a higher index needs this count
// raised as well as its picture.
constexpr int kPictures = 10;
}

void LockRoleUI::Awake() {
    icon = BattleKit::ImageAt(gameObject(), "icon");
    closeBtn = BattleKit::ButtonAt(gameObject(), "closeBtn");
    selectBtn = BattleKit::ButtonAt(gameObject(), "selectBtn");
    for (int i = 0; i < kPictures; ++i) icon_sprite.push_back("role_role/" + std::to_string(i));
}

void LockRoleUI::Start() {
    Adaptive(gameObject());
    if (closeBtn)
        closeBtn->AddListener([] {
            MenuKit::Click();
            UIManager::HideUI(UIManager::LockRoleUI);
        });
    if (selectBtn)
        selectBtn->AddListener([] {
            MenuKit::Click();
            UIManager::HideUI(UIManager::LockRoleUI);
            // Stored before the event is raised, so that its listeners already find the new role.
            DataManager::localData.roleid = DataManager::localData.playerInfo.lockroleindex;
            UIManager::StartUpdateGoldUI.Raise();
        });
}

void LockRoleUI::OnEnable() {
    if (ADManager::instance) ADManager::instance->ShowInsertDelay(0.8f);
}

void LockRoleUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    const int index = DataManager::localData.playerInfo.lockroleindex;
    // Index 3 gives role_role/3. A negative index, or one past the list, gives an empty name
    // instead of reading outside the vector.
    if (icon) icon->sprite = index >= 0 && size_t(index) < icon_sprite.size() ? icon_sprite[size_t(index)] : "";
    MenuKit::Sound(AudioManager::unlockRole);
}

void LockRoleUI::RegisterTemplate() {
    Templates::Register(UIManager::LockRoleUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::LockRoleUI);
        SceneObject* act = root->Find("actNode");
        Dim(act, 0.7f);
        SceneObject* p = Panel(act, "panel", {0.5f, 0.5f}, {0, 0}, {880, 1000});
        Ribbon(p, "header", "解锁新角色", {0.5f, 0}, {0, -10}, {660, 196}, 72);
        Decor(p, "rays", "ui/light_rays", {0.5f, 0}, {0, 420}, {620, 620});
        // Made without a picture, since the role is known only when OnShow runs; Awake finds this
        // node by its name.
        Decor(p, "icon", "", {0.5f, 0}, {0, 420}, {320, 400});
        Label* t = Caption(p, "text", "恭喜获得新角色！", {0.5f, 0}, {0, 700}, {780, 80}, 54, ScreenKit::kBrown);
        t->outlineWidth = 0;
        ScreenKit::LabeledButton(p, "selectBtn", "ui/btn_green", "立即使用", {0.5f, 1}, {0, -110}, {560, 150}, 62);
        IconButton(p, "closeBtn", "ui/btn_close", "", {1, 0}, {-30, 30}, 130)->gameObject()->AddComponent<EscapeBack>();
        root->AddComponent<LockRoleUI>();
        return root;
    });
}
