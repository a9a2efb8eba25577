#include "ui/UnlockAchievementUI.h"

#include <algorithm>

#include "core/DataManager.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AchievementController.h"
#include "services/AudioManager.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/UIManager.h"

namespace {
constexpr int kColumns = 4;
constexpr float kCellWidth = 230;
constexpr float kCellHeight = 280;
const std::string kFullWidthColon = "：";
}  // namespace

std::string UnlockAchievementUI::GetRewardDesc(const std::string& desc) {
    const size_t at = desc.find(kFullWidthColon);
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
    if (ins == this) ins = nullptr;
}

void UnlockAchievementUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    m_index = 0;
    OnDisable();  // shown again while still open: start from a clean list
    // Granting and clearing the pending list happen together and are saved at once, so a
    // restart on either side of this pays each reward exactly once.
    int gold = 0;
    for (const Data_AchievementInfo& data : AchievementController::PayPendingRewards()) {
        SceneObject* row = itemParent ? Templates::Instantiate(itemPre, itemParent) : nullptr;
        if (row) {
            row->name = "achievement_" + std::to_string(data.m_id);
            BattleKit::SetSprite(row, "RewardIcon", AchievementController::GetRewardIcon(data));
            BattleKit::SetText(row, "rewardNameTxt", GetRewardDesc(data.m_rewardDesc));
        }
        if (data.m_reward_type == 0) gold += data.m_rewardArg;
        tempAchievementList.push_back({data, row});
    }
    LayoutRows();
    if (gold > 0) {
        UIManager::StartUpdateGoldUI.Raise();
        if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::getgold, 1);
    }
    if (!tempAchievementList.empty()) {
        cycle_ = StartRoutine(Cycle());
    } else {
        if (indexTxt) indexTxt->text.clear();
        if (descTxt) descTxt->text.clear();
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
    for (size_t i = 0; i < count; ++i) {
        SceneObject* row = tempAchievementList[i].obj;
        if (!row) continue;
        // A short last line is centred.
        const size_t line = i / kColumns, inLine = std::min<size_t>(kColumns, count - line * kColumns);
        row->rect()->anchoredPosition = {kCellWidth * (float(i % kColumns) - float(inLine - 1) / 2.0f),
                                         kCellHeight * float(line) + 110};
    }
    if (itemParent) itemParent->rect()->sizeDelta.y = kCellHeight * float((count + kColumns - 1) / kColumns);
}

Routine UnlockAchievementUI::Cycle() {
    for (;;) {
        ShowOneItemDesc();
        co_await WaitSeconds(2);
    }
}

void UnlockAchievementUI::ShowOneItemDesc() {
    const int count = int(tempAchievementList.size());
    if (count == 0) return;
    if (m_index >= count) m_index = 0;
    if (indexTxt) indexTxt->text = std::to_string(m_index + 1) + " / " + std::to_string(count);
    if (descTxt) descTxt->text = tempAchievementList[size_t(m_index)].data.m_desc;
    for (int i = 0; i < count; ++i)
        if (SceneObject* row = tempAchievementList[size_t(i)].obj)
            if (auto* img = row->GetComponent<Image>()) img->sprite = i == m_index ? lightItemBg : normalItemBg;
    m_index = m_index + 1 >= count ? 0 : m_index + 1;
}

void UnlockAchievementUI::HideUI(const UIArgs& args) {
    BaseUI::HideUI(args);
    UIManager::UpdateUI_StartUI_BtnRedPos.Raise();
    UIManager::DealyShowUI_StartUI_StartRoutine.Raise();
}

void UnlockAchievementUI::OnDisable() {
    for (auto& entry : tempAchievementList)
        if (entry.obj) entry.obj->Destroy();
    tempAchievementList.clear();
    StopRoutine(cycle_);
}

void UnlockAchievementUI::RegisterTemplate() {
    Templates::Register("UnlockAchievementItem", [] {
        auto row = std::make_unique<SceneObject>("UnlockAchievementItem");
        row->EnsureRect().Place({0.5f, 0}, {0, 0}, {200, 200});
        UIBuild::AddImage(row.get(), "ui/slot_light")->raycastTarget = false;
        BattleKit::Decor(row.get(), "RewardIcon", "", {0.5f, 0.5f}, {0, 0}, {140, 140});
        BattleKit::Caption(row.get(), "rewardNameTxt", "", {0.5f, 1}, {0, 36}, {230, 50}, 32, ScreenKit::kBrown)
            ->outlineWidth = 0;
        return row;
    });
    Templates::Register(UIManager::UnlockAchievementUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::UnlockAchievementUI);
        SceneObject* act = root->Find("actNode");
        Dim(act, 0.7f);
        SceneObject* p = Panel(act, "panel", {0.5f, 0.5f}, {0, 0}, {1000, 1280});
        Ribbon(p, "header", "成就达成", {0.5f, 0}, {0, -10}, {700, 210}, 76);
        Decor(p, "rays", "ui/light_rays", {0.5f, 0}, {0, 260}, {420, 420})->color = Color::White().WithAlpha(150);
        Decor(p, "trophy", "ui/icon_achievement", {0.5f, 0}, {0, 260}, {200, 200});
        Caption(p, "indexTxt", "", {0.5f, 0}, {0, 400}, {400, 70}, 50, ScreenKit::kGold);
        Label* desc = Caption(p, "descTxt", "", {0.5f, 0}, {0, 480}, {900, 80}, 54, ScreenKit::kBrown);
        desc->outlineWidth = 0;
        SceneObject* list = UIBuild::Node(p, "list", {0.5f, 0}, {0, 830}, {940, 580});
        list->AddComponent<ScrollView>();
        SceneObject* content = UIBuild::Node(list, "itemParent", {0.5f, 0}, {0, 0}, {940, 0});
        content->rect()->pivot = {0.5f, 0};
        ScreenKit::LabeledButton(p, "closeBtn", "ui/btn_green", "收下", {0.5f, 1}, {0, -90}, {460, 150}, 64);
        root->AddComponent<UnlockAchievementUI>();
        return root;
    });
}
