/*
 * Lists the props from Dx_Config in a read-only screen, with a picture, name and description for
 * each of the first five. The rows are built inside the template function, so they reflect the
 * table as it was when the screen was created; the component itself only handles the close button,
 * which leads back to the start screen, and logs a few table values.
 */
#include "ui/PropUI.h"

#include "core/Dx_Config.h"
#include "host/InertEnable.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/MenuKit.h"
#include "ui/UIManager.h"

namespace {
/// The picture of each prop identifier, in prop-list order.
constexpr const char* kPictures[] = {"prop/torch_0", "drop/chicken", "drop/gold_2", "drop/chest_closed"};
}

void PropUI::Awake() { closeBtn = BattleKit::ButtonAt(gameObject(), "closeBtn"); }

void PropUI::Start() {
    Adaptive(gameObject());
    if (closeBtn)
        closeBtn->AddListener([] {
            MenuKit::Click();
            UIManager::HideUI(UIManager::PropUI);
            UIManager::ShowUI(UIManager::StartUI, UIManager::UI, {});
        });
    Log::Info("道具长度 " + std::to_string(Dx_Config::IDToPropDic.size()));
    // Prop 0 is looked up with find, so a table without it just skips these two log lines and
    // gains no empty entry.
    if (auto it = Dx_Config::IDToPropDic.find(0); it != Dx_Config::IDToPropDic.end()) {
        Log::Info("道具名字 " + it->second.m_name);
        Log::Info("道具描述 " + it->second.m_desc);
    }
}

void PropUI::RegisterTemplate() {
    Templates::Register(UIManager::PropUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::PropUI);
        SceneObject* act = root->Find("actNode");
        MenuKit::Backdrop(act, 0.35f);
        MenuKit::BackButton(act, "closeBtn");
        Ribbon(act, "header", "道具", {0.5f, 0}, {0, 250}, {560, 180}, 76);
        SceneObject* list = UIBuild::Node(act, "list", {0.5f, 0}, {0, 1070}, {1000, 1480});
        int i = 0;
        for (const auto& [id, prop] : Dx_Config::IDToPropDic) {
            // Five rows are what the list can hold: the fifth is centred at 140 + 290 * 4 = 1300
            // and ends at 1435 of 1480. A sixth would run past the end.
            if (i >= 5) break;
            SceneObject* row = Panel(list, "prop" + std::to_string(id), {0.5f, 0}, {0, 140 + 290.0f * float(i)}, {1000, 270});
            SceneObject* slot = UIBuild::Node(row, "frame", {0, 0.5f}, {150, 0}, {200, 200});
            UIBuild::AddImage(slot, "ui/slot_light")->raycastTarget = false;
            // Chosen by position in the table, not by id, so a prop inserted earlier shifts the
            // pictures after it. The fifth row has no entry in kPictures and gets an empty path.
            const char* picture = size_t(i) < std::size(kPictures) ? kPictures[i] : "";
            Decor(slot, "icon", picture, {0.5f, 0.5f}, {0, 0}, {150, 150});
            Label* name = Caption(row, "name", prop.m_name, {0, 0}, {620, 70}, {640, 80}, 58, ScreenKit::kGold);
            name->halign = HAlign::Left;
            Label* desc = Caption(row, "desc", prop.m_desc, {0, 0}, {620, 170}, {640, 110}, 40, ScreenKit::kBrown);
            desc->outlineWidth = 0;
            desc->halign = HAlign::Left;
            desc->valign = VAlign::Top;
            desc->wrap = true;
            ++i;
        }
        // Attached once the close button exists, as Awake finds it by name.
        root->AddComponent<PropUI>();
        root->AddComponent<InertEnable>();
        return root;
    });
}
