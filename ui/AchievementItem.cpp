/*
 * Fills one row of the achievement list and passes its clicks on. The template builds the named
 * children, Awake finds them by those names, and Init copies a record into them, so a renamed
 * child must change in both places. A click hands the row's content and its stored unlock state to
 * AchievementUI, which shows them in the detail panel.
 */
#include "ui/AchievementItem.h"

#include "core/Dx_Config.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AchievementController.h"
#include "services/AudioManager.h"
#include "services/ScreenKit.h"
#include "ui/AchievementUI.h"
#include "ui/BattleKit.h"

void AchievementItem::Awake() {
    SceneObject* r = gameObject();
    bgImage = r->GetComponent<Image>();
    rewardImage = BattleKit::ImageAt(r, "rewardImage");
    descTxt = BattleKit::LabelAt(r, "descTxt");
    rewardTxt = BattleKit::LabelAt(r, "rewardTxt");
    glodTxt = BattleKit::LabelAt(r, "glodTxt");
    gouImage = BattleKit::ImageAt(r, "gouImage");
    if (auto* b = r->GetComponent<Button>()) b->AddListener([this] { OnClickItem(); });
}

void AchievementItem::Init(const Data_AchievementInfo& data) {
    m_info = data;
    if (descTxt) descTxt->text = data.m_desc;
    if (rewardTxt) rewardTxt->text = data.m_rewardDesc;
    // Only reward type 0 prints its amount: an argument of 500 reads "500", while other types
    // leave the label blank.
    if (glodTxt) glodTxt->text = data.m_reward_type == 0 ? std::to_string(data.m_rewardArg) : "";
    if (rewardImage) rewardImage->sprite = AchievementController::GetRewardIcon(data);
    Refresh();
}

// Rereads just the unlock state. Texts and icon stay as Init set them, so Init must have run first
// to supply the id.
void AchievementItem::Refresh() {
    isUnlock = AchievementController::IsAchievementUnlock(m_info.m_id);
    if (bgImage) bgImage->sprite = isUnlock ? completeBgSprite : normalBgSprite;
    if (gouImage) gouImage->color = isUnlock ? Color::White() : Dx_Config::COLOR_TRANSPARENT;
}

void AchievementItem::OnClickItem() {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
    OnClickItem_WithoutSound();
}

// The list calls this directly to preselect its first row without a click sound.
void AchievementItem::OnClickItem_WithoutSound() {
    if (!AchievementUI::ins) return;
    AchievementUI::ins->SelectItem(gameObject(), rewardImage ? rewardImage->sprite : "", m_info.m_desc,
                                   m_info.m_rewardDesc, isUnlock);
}

void AchievementItem::RegisterTemplate() {
    Templates::Register("AchievementItem", [] {
        using namespace BattleKit;
        auto row = std::make_unique<SceneObject>("AchievementItem");
        // The row is centred at half its 190 px pitch and is 174 px high, which leaves a 16 px gap
        // between neighbours.
        row->EnsureRect().Place({0.5f, 0}, {0, kHeight / 2}, {960, kHeight - 16});
        ScreenKit::Slice(UIBuild::AddImage(row.get(), "ui/frame_received"), 30, 1.4f);
        UIBuild::AddButton(row.get());
        Decor(row.get(), "rewardImage", "", {0, 0.5f}, {104, 0}, {120, 120});
        Label* gold = Caption(row.get(), "glodTxt", "", {0, 0.5f}, {104, 56}, {170, 50}, 36, ScreenKit::kGold);
        gold->outlineWidth = 4;
        Label* desc = Caption(row.get(), "descTxt", "", {0, 0}, {500, 62}, {560, 70}, 46, ScreenKit::kBrown);
        desc->outlineWidth = 0;
        desc->halign = HAlign::Left;
        Label* reward = Caption(row.get(), "rewardTxt", "", {0, 0}, {500, 124}, {560, 56}, 36, Color::Hex(0x8a5a2b));
        reward->outlineWidth = 0;
        reward->halign = HAlign::Left;
        Decor(row.get(), "gouImage", "ui/check", {1, 0.5f}, {-80, 0}, {96, 96});
        // Added after the children, so the names Awake looks up already exist.
        row->AddComponent<AchievementItem>();
        return row;
    });
}
