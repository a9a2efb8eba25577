/*
 * Pays the pending achievement rewards while filling a popup that lists them. RegisterTemplate
 * stores one builder for a row and one for the screen; the node names given there must match those
 * that Awake and OnShow look up. Each show drops the old rows, takes the paid entries from
 * AchievementController, makes a row for each, lays them out and saves. tempAchievementList links
 * these steps: OnShow fills it, LayoutRows positions rows from it, and OnDisable destroys the rows
 * and empties it. Hiding the popup raises two start-screen events.
 */
#include "ui/UnlockAchievementUI.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/ShownText.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AchievementController.h"
#include "services/AudioManager.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/UIManager.h"

namespace {
const std::string kFullWidthColon = "：";
const ShownText kUnlockedCount{"达成{0}项成就"};
const ShownText kGoldTotal{"共获得{0}金币"};
}  // namespace

std::string UnlockAchievementUI::GetRewardDesc(const std::string& desc) {
    const size_t at = desc.find(kFullWidthColon);
    // The offset counts bytes and the colon takes three in UTF-8, so its size() is added; adding 1
    // would cut into the character. In "奖励：100" the colon is at 6 and the result starts at 9,
    // giving "100".
    return at == std::string::npos ? desc : desc.substr(at + kFullWidthColon.size());
}

void UnlockAchievementUI::GetReward(const Data_AchievementInfo& data) {
    if (AchievementController::GrantReward(data) > 0) UIManager::StartUpdateGoldUI.Raise();
}

void UnlockAchievementUI::Awake() {
    ins = this;
    SceneObject* r = gameObject();
    itemParent = r->FindDeep("itemParent");
    indexTxt = BattleKit::LabelAt(r, "indexTxt");
    descTxt = BattleKit::LabelAt(r, "descTxt");
    closeBtn = BattleKit::ButtonAt(r, "closeBtn");
}

void UnlockAchievementUI::Start() {
    Adaptive(gameObject());
    if (closeBtn)
        closeBtn->AddListener([] {
            if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
            UIManager::HideUI(UIManager::UnlockAchievementUI);
        });
}

void UnlockAchievementUI::OnDestroy() {
    // A newer instance may have taken over ins in its own Awake; the test keeps the old one from
    // clearing that pointer.
    if (ins == this) ins = nullptr;
}

void UnlockAchievementUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    OnDisable();  // shown again while still open: start from a clean list
    // Granting and clearing the pending list happen together and are saved at once, so a
    // restart on either side of this pays each reward exactly once.
    int gold = 0;
    for (const Data_AchievementInfo& data : AchievementController::PayPendingRewards()) {
        // A missing itemParent or a failed instantiation leaves row null. The entry is still
        // listed below, so the count and the gold total stay right without a visible row.
        SceneObject* row = itemParent ? Templates::Instantiate(itemPre, itemParent) : nullptr;
        if (row) {
            row->name = "achievement_" + std::to_string(data.m_id);
            BattleKit::SetSprite(row, "RewardIcon", AchievementController::GetRewardIcon(data));
            BattleKit::SetText(row, "nameTxt", data.m_name);
            BattleKit::SetText(row, "descTxt", data.m_desc);
            BattleKit::SetText(row, "rewardNameTxt", data.m_rewardDesc);
        }
        // Only reward type 0 adds to the total. Entries of type 0 worth 100 and 200 plus one of
        // another type read as 3 achievements and 300 gold.
        if (data.m_reward_type == 0) gold += data.m_rewardArg;
        tempAchievementList.push_back({data, row});
    }
    // Runs after the loop because the content height depends on the final number of entries.
    LayoutRows();
    if (gold > 0) {
        UIManager::StartUpdateGoldUI.Raise();
        if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::getgold, 1);
    }
    const bool any = !tempAchievementList.empty();
    if (indexTxt) indexTxt->text = any ? kUnlockedCount.With({std::to_string(tempAchievementList.size())}) : "";
    if (descTxt) descTxt->text = gold > 0 ? kGoldTotal.With({std::to_string(gold)}) : "";
    if (auto* list = gameObject()->FindDeep("list")) {
        if (auto* scroll = list->GetComponent<ScrollView>()) scroll->ScrollToStart();
    }
    DataManager::SaveData();
    gameObject()->SetAsLastSibling();
    StartRoutine(BringToFront());
}

Routine UnlockAchievementUI::BringToFront() {
    // A start screen shown for the first time is placed under the canvas after its show
    // routine, so after this notice: come to the front again once that has happened.
    co_await NextFrame();
    gameObject()->SetAsLastSibling();
}

void UnlockAchievementUI::LayoutRows() {
    const size_t count = tempAchievementList.size();
    // Rows are 164 apart, counted from the top: centres at 75, 239, 403. Three rows make the
    // content 492 high, with one gap after the last row. A null row leaves its slot empty.
    for (size_t i = 0; i < count; ++i)
        if (SceneObject* row = tempAchievementList[i].obj)
            row->rect()->anchoredPosition = {0, (kRowHeight + kRowGap) * float(i) + kRowHeight / 2};
    if (itemParent) itemParent->rect()->sizeDelta.y = (kRowHeight + kRowGap) * float(count);
}

void UnlockAchievementUI::HideUI(const UIArgs& args) {
    BaseUI::HideUI(args);
    // The rewards were paid in OnShow, not here, so the listeners of both events read progress
    // that already includes them.
    UIManager::UpdateUI_StartUI_BtnRedPos.Raise();
    UIManager::DealyShowUI_StartUI_StartRoutine.Raise();
}

void UnlockAchievementUI::OnDisable() {
    // Called by OnShow as well as being the disable hook. The list is cleared along with the rows,
    // so no destroyed row stays referenced and a repeated call does nothing.
    for (auto& entry : tempAchievementList)
        if (entry.obj) entry.obj->Destroy();
    tempAchievementList.clear();
}

void UnlockAchievementUI::RegisterTemplate() {
    Templates::Register("UnlockAchievementItem", [] {
        using namespace BattleKit;
        auto row = std::make_unique<SceneObject>("UnlockAchievementItem");
        // Anchored to the middle of the parent's top edge, which is what the offsets in LayoutRows
        // are measured from.
        row->EnsureRect().Place({0.5f, 0}, {0, 0}, {900, kRowHeight});
        Image* bg = UIBuild::AddImage(row.get(), "ui/panel_small");
        ScreenKit::Slice(bg, 30, 1);
        bg->raycastTarget = false;
        Decor(row.get(), "frame", "ui/slot_light", {0, 0.5f}, {80, 0}, {120, 120});
        // The sprite starts empty and is set by OnShow; keeping the aspect stops icons that are
        // not square from stretching.
        Decor(row.get(), "RewardIcon", "", {0, 0.5f}, {80, 0}, {96, 96})->preserveAspect = true;
        Label* name = Caption(row.get(), "nameTxt", "", {0, 0.5f}, {420, -38}, {440, 54}, 42, ScreenKit::kBrown);
        name->outlineWidth = 0;
        name->halign = HAlign::Left;
        Label* desc = Caption(row.get(), "descTxt", "", {0, 0.5f}, {420, 22}, {440, 70}, 32, Color::Hex(0x8a5a2b));
        desc->outlineWidth = 0;
        desc->halign = HAlign::Left;
        desc->wrap = true;
        Label* reward = Caption(row.get(), "rewardNameTxt", "", {1, 0.5f}, {-140, 0}, {240, 110}, 34, Color::Hex(0xb8741a));
        reward->outlineWidth = 0;
        reward->wrap = true;
        return row;
    });
    Templates::Register(UIManager::UnlockAchievementUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::UnlockAchievementUI);
        SceneObject* act = root->Find("actNode");
        Dim(act, 0.7f);
        SceneObject* p = Panel(act, "panel", {0.5f, 0.5f}, {0, 0}, {1000, 1280});
        Ribbon(p, "header", "成就达成", {0.5f, 0}, {0, -10}, {700, 210}, 76);
        Decor(p, "rays", "ui/light_rays", {0.5f, 0}, {0, 220}, {300, 300})->color = Color::White().WithAlpha(150);
        Decor(p, "trophy", "ui/icon_achievement", {0.5f, 0}, {0, 220}, {150, 150});
        Caption(p, "indexTxt", "", {0.5f, 0}, {0, 340}, {900, 70}, 50, ScreenKit::kGold);
        Label* desc = Caption(p, "descTxt", "", {0.5f, 0}, {0, 410}, {900, 64}, 44, ScreenKit::kBrown);
        desc->outlineWidth = 0;
        // Everything above the button: the list ends where the button's margin begins.
        SceneObject* list = UIBuild::Node(p, "list", {0.5f, 0}, {0, 780}, {940, 580});
        // The viewport spans 490 to 1070 in the 1280-high panel, and the button starts at 1115.
        // Its 580 units hold three rows (492); a fourth makes the content 656 high, so it scrolls.
        list->AddComponent<ScrollView>();
        SceneObject* content = UIBuild::Node(list, "itemParent", {0.5f, 0}, {0, 0}, {940, 0});
        // With the pivot on the top edge, the height set by LayoutRows extends the content
        // downwards and the first row stays in place.
        content->rect()->pivot = {0.5f, 0};
        ScreenKit::LabeledButton(p, "closeBtn", "ui/btn_green", "收下", {0.5f, 1}, {0, -90}, {460, 150}, 64);
        // Added after the child nodes, so they exist whenever Awake searches for them.
        root->AddComponent<UnlockAchievementUI>();
        return root;
    });
}
