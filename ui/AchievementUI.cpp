/*
 * Shows the achievement list under a detail panel for the selected row. A routine makes the rows
 * one per frame after the screen is enabled, and OnShow refreshes those that already exist. Every
 * selection, by click or by code, goes through SelectItem, which fills the panel and moves the
 * single shared highlight onto the row. The template and Awake are tied together by child names
 * and must change together.
 */
#include "ui/AchievementUI.h"

#include "core/DataManager.h"
#include "core/ShownText.h"
#include "host/ADManager.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AchievementController.h"
#include "services/AudioManager.h"
#include "services/ScreenKit.h"
#include "ui/AchievementItem.h"
#include "ui/BattleKit.h"
#include "ui/EscapeBack.h"
#include "ui/UIManager.h"

namespace {
constexpr float kListTop = 700;
const ShownText kUnlockCount{"已完成  {0}/{1}"};
constexpr Color kUnlockedDetailTint{128, 128, 128, 255};
}  // namespace

// With 3 of 20 unlocked the label ends in "3/20".
std::string AchievementUI::UnlockCountText(size_t unlocked, size_t total) {
    return kUnlockCount.With({std::to_string(unlocked), std::to_string(total)});
}

void AchievementUI::Awake() {
    ins = this;
    SceneObject* r = gameObject();
    itemParent = r->FindDeep("itemParent");
    unlockCountTxt = BattleKit::LabelAt(r, "unlockCountTxt");
    selectTip = r->FindDeep("selectTip");
    nowAchievementBgImage = BattleKit::ImageAt(r, "nowAchievementBgImage");
    nowAchievementIconImage = BattleKit::ImageAt(r, "nowAchievementIconImage");
    nowAchievementDescTxt = BattleKit::LabelAt(r, "nowAchievementDescTxt");
    nowAchievementRewardTxt = BattleKit::LabelAt(r, "nowAchievementRewardTxt");
    backBtn = BattleKit::ButtonAt(r, "backBtn");
    achievementItemList.clear();
    // The highlight stays hidden until SelectItem gives it a row.
    if (selectTip) selectTip->SetActive(false);
}

void AchievementUI::Start() {
    Adaptive(gameObject());
    if (backBtn)
        backBtn->AddListener([] {
            if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
            UIManager::HideUI(UIManager::AchievementUI);
            UIManager::ShowUI(UIManager::StartUI, UIManager::UI, {});
        });
}

void AchievementUI::OnEnable() {
    if (ADManager::instance) ADManager::instance->ShowInsertDelay(0.8f);
    // Routines stop when the screen is hidden, so rows not made yet are made on the next show.
    StopRoutine(rows_);
    // The old routine is stopped first so that two of them cannot append rows side by side. With 8
    // of 20 rows made, the new one goes on at index 8, and a complete list starts none.
    if (achievementItemList.size() < AchievementController::achievementInfoList.size()) rows_ = StartRoutine(CreateRows());
}

void AchievementUI::OnDestroy() {
    // Clears the pointer only if it is still this screen's, so a newer instance that has taken
    // over is kept.
    if (ins == this) ins = nullptr;
}

// The length of achievementItemList is the only record of progress. It is read again after each
// suspension, which is why the routine can be dropped between frames and started anew without
// repeating or skipping a row.
Routine AchievementUI::CreateRows() {
    const auto& infos = AchievementController::achievementInfoList;
    while (itemParent && achievementItemList.size() < infos.size()) {
        const size_t i = achievementItemList.size();
        SceneObject* row = Templates::Instantiate(itemPre, itemParent);
        // Without a row object the routine ends, and the rows made so far stay usable.
        if (!row) break;
        row->name = "achievement_" + std::to_string(infos[i].m_id);
        // Row centres fall at 95, 285, 475 and so on. The content height grows along with them, to
        // 570 after the third row, so the scroll area covers just the rows that exist.
        row->rect()->anchoredPosition.y = AchievementItem::kHeight * (float(i) + 0.5f);
        itemParent->rect()->sizeDelta.y = AchievementItem::kHeight * float(i + 1);
        auto* item = row->GetComponent<AchievementItem>();
        achievementItemList.push_back(item);
        item->Init(infos[i]);
        // On the first show OnShow may find no rows to select, so the first row selects itself as
        // soon as it is filled.
        if (i == 0) item->OnClickItem_WithoutSound();
        co_await NextFrame();
    }
}

void AchievementUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    // Unlocks may have changed while the screen was hidden. Rows made later need no refresh here
    // because Init reads the state itself.
    for (AchievementItem* item : achievementItemList) item->Refresh();
    // Each show puts the selection back on the first row, whatever was chosen before.
    if (!achievementItemList.empty()) achievementItemList.front()->OnClickItem_WithoutSound();
    if (unlockCountTxt)
        unlockCountTxt->text = UnlockCountText(DataManager::localData.unlockAchievementList.size(),
                                               AchievementController::achievementInfoList.size());
}

void AchievementUI::SelectItem(SceneObject* go, const std::string& sprite, const std::string& desc,
                               const std::string& reward, bool isUnlock) {
    if (nowAchievementIconImage) nowAchievementIconImage->sprite = sprite;
    if (nowAchievementDescTxt) nowAchievementDescTxt->text = desc;
    if (nowAchievementRewardTxt) nowAchievementRewardTxt->text = reward;
    if (nowAchievementBgImage) nowAchievementBgImage->color = isUnlock ? kUnlockedDetailTint : Color::White();
    // The detail panel is already filled by now, so a missing highlight or row costs only the
    // marker.
    if (!selectTip || !go) return;
    // As a child of the row, the highlight scrolls with it. Stretch, scale and position are set
    // again for each new parent so that nothing carries over from the previous row.
    selectTip->SetParent(go, false);
    selectTip->EnsureRect().Stretch();
    selectTip->localScale = {1, 1, 1};
    selectTip->localPosition = {0, 0, 0};
    selectTip->SetActive(true);
}

void AchievementUI::RegisterTemplate() {
    // CreateRows instantiates rows by the name registered here, so the row template comes with the
    // screen.
    AchievementItem::RegisterTemplate();
    Templates::Register(UIManager::AchievementUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::AchievementUI);
        SceneObject* act = root->Find("actNode");
        UIBuild::AddImage(UIBuild::Stretch(act, "bg"), "ui/start_bg");
        Dim(act, 0.35f);
        Ribbon(act, "header", "成就", {0.5f, 0}, {0, 150}, {700, 210}, 84);
        Caption(act, "unlockCountTxt", "", {0.5f, 0}, {0, 280}, {700, 80}, 56, ScreenKit::kGold);

        SceneObject* detail = Panel(act, "detail", {0.5f, 0}, {0, 490}, {1000, 330});
        UIBuild::AddImage(UIBuild::Node(detail, "nowAchievementBgImage", {0, 0.5f}, {150, 0}, {220, 220}),
                          "ui/slot_light")
            ->raycastTarget = false;
        Decor(detail, "nowAchievementIconImage", "", {0, 0.5f}, {150, 0}, {170, 170});
        Label* desc = Caption(detail, "nowAchievementDescTxt", "", {0, 0.5f}, {620, -50}, {680, 90}, 54,
                              ScreenKit::kBrown);
        desc->outlineWidth = 0;
        desc->halign = HAlign::Left;
        Label* reward = Caption(detail, "nowAchievementRewardTxt", "", {0, 0.5f}, {620, 50}, {680, 80}, 46,
                                Color::Hex(0x8a5a2b));
        reward->outlineWidth = 0;
        reward->halign = HAlign::Left;

        // The centre lies 480 px below kListTop and the height is 960, so the list spans 700 to
        // 1660.
        SceneObject* list = UIBuild::Node(act, "list", {0.5f, 0}, {0, kListTop + 480}, {1000, 960});
        list->AddComponent<ScrollView>();
        SceneObject* content = UIBuild::Node(list, "itemParent", {0.5f, 0}, {0, 0}, {1000, 0});
        // The pivot on the y = 0 edge keeps that edge fixed while CreateRows raises the height
        // from 0, so placed rows do not move.
        content->rect()->pivot = {0.5f, 0};
        SceneObject* tip = UIBuild::Stretch(act, "selectTip");
        // The highlight covers the whole row, so it must not take the presses meant for the row's
        // button.
        UIBuild::AddImage(tip, "ui/choose")->raycastTarget = false;
        ScreenKit::Slice(tip->GetComponent<Image>(), 40, 1);

        ScreenKit::LabeledButton(act, "backBtn", "ui/btn_green", "返回", {0.5f, 1}, {0, -120}, {460, 150}, 64)
            ->gameObject()->AddComponent<EscapeBack>();
        root->AddComponent<AchievementUI>();
        return root;
    });
}
