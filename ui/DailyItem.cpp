/*
 * Fills one daily-task row from the task's configured info and its saved state, and handles the
 * tap that claims the reward. The template gives each part a node name and Awake finds the parts
 * again by those names, so the two must change together. The saved state picks which of three
 * parts shows: 0 the progress bar, -1 the claim button, 1 the received stamp. A claim goes to
 * DailyTaskController first, then redraws the row, then passes the gold to DailyUI, which saves.
 */
#include "ui/DailyItem.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/ShownText.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/DailyTaskController.h"
#include "services/ResourceUtils.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/DailyUI.h"
#include "ui/UIManager.h"

namespace {
const ShownText kNotDoneYet{"任务完成后才能领取"};
}  // namespace

void DailyItem::Awake() {
    SceneObject* r = gameObject();
    bg = r->GetComponent<Image>();
    nameTxt = BattleKit::LabelAt(r, "nameTxt");
    descTxt = BattleKit::LabelAt(r, "descTxt");
    rewardNumTxt = BattleKit::LabelAt(r, "rewardNumTxt");
    progressTxt = BattleKit::LabelAt(r, "progressTxt");
    rewardIconImg = BattleKit::ImageAt(r, "rewardIconImg");
    progressObj = r->FindDeep("progressObj");
    getRewardBtnObj = r->FindDeep("getRewardBtnObj");
    receivedObj = r->FindDeep("receivedObj");
    getRewardBtn = BattleKit::ButtonAt(r, "getRewardBtn");
    if (getRewardBtn) getRewardBtn->AddListener([this] { GetReward(); });
}

// Keeps its own copy of the info, so later refreshes need only look up the saved state by the
// task's id.
void DailyItem::Init(const Data_DailyTaskInfo& info) {
    m_info = info;
    RefreshUI();
}

void DailyItem::RefreshUI() {
    if (nameTxt) nameTxt->text = m_info.m_name;
    if (descTxt) descTxt->text = m_info.m_desc;
    if (rewardNumTxt) rewardNumTxt->text = "X" + std::to_string(m_info.m_rewardNum);
    // Reward type 0 is the one type that sets a picture here; another type leaves the icon as it
    // was.
    if (rewardIconImg && m_info.m_rewardType == 0) rewardIconImg->sprite = ResourceUtils::GetSprite_Gold();
    const DailyTaskState* state = DataManager::localData.dailyTaskStateDic.Find(m_info.m_id);
    // With no saved state the texts above are filled, but the three state parts keep their last
    // visibility, which in a new row is hidden.
    if (!state) return;
    if (progressObj) progressObj->SetActive(state->m_state == 0);
    if (getRewardBtnObj) getRewardBtnObj->SetActive(state->m_state == -1);
    if (receivedObj) receivedObj->SetActive(state->m_state == 1);
    if (bg) bg->sprite = state->m_state == 1 ? receivedBg : normalBg;
    if (state->m_state == 0) {
        if (progressTxt)
            progressTxt->text = std::to_string(state->m_progress) + " / " + std::to_string(m_info.m_taskNum);
        // The bar stops at full while the text keeps the raw count: 3 of 4 fills 0.75, and 5 of 4
        // reads "5 / 4" with a fill of 1. A target of 0 gives an empty bar instead of a division
        // by zero.
        if (Image* fill = BattleKit::ImageAt(gameObject(), "progressFill"))
            fill->fillAmount =
                m_info.m_taskNum > 0 ? std::min(1.0f, float(state->m_progress) / float(m_info.m_taskNum)) : 0;
    }
}

void DailyItem::GetReward() {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
    const int gold = DailyTaskController::ClaimReward(m_info.m_id);
    // A negative amount means the claim was refused; 0 still counts as claimed and goes on.
    if (gold < 0) {
        UIManager::ShowFloatTextUI(kNotDoneYet);
        return;
    }
    // Redraws the row before telling the screen, so the stamp appears even when no DailyUI exists.
    RefreshUI();
    if (DailyUI::ins) DailyUI::ins->GetReward(m_info.m_rewardType, gold);
}

void DailyItem::RegisterTemplate() {
    Templates::Register("DailyItem", [] {
        using namespace BattleKit;
        auto row = std::make_unique<SceneObject>("DailyItem");
        // The row is 230 px tall in a 250 px slot, which leaves 20 px between neighbours.
        // LayoutRows later replaces this y.
        row->EnsureRect().Place({0.5f, 0}, {0, kHeight / 2}, {980, kHeight - 20});
        ScreenKit::Slice(UIBuild::AddImage(row.get(), "ui/frame_daily"), 30, 1.5f);
        Decor(row.get(), "rewardIconImg", "", {0, 0.5f}, {112, -14}, {120, 120});
        Label* num = Caption(row.get(), "rewardNumTxt", "", {0, 0.5f}, {112, 66}, {180, 50}, 38, ScreenKit::kGold);
        num->outlineWidth = 4;
        Label* name = Caption(row.get(), "nameTxt", "", {0, 0}, {460, 60}, {500, 70}, 50, ScreenKit::kBrown);
        name->outlineWidth = 0;
        name->halign = HAlign::Left;
        Label* desc = Caption(row.get(), "descTxt", "", {0, 0}, {460, 124}, {500, 56}, 34, Color::Hex(0x8a5a2b));
        desc->outlineWidth = 0;
        desc->halign = HAlign::Left;
        desc->wrap = true;

        SceneObject* progress = UIBuild::Node(row.get(), "progressObj", {0, 0}, {460, 184}, {500, 40});
        ScreenKit::Slice(UIBuild::AddImage(UIBuild::Stretch(progress, "track"), "ui/bar_bg"), 20, 1);
        SceneObject* fill = UIBuild::Node(progress, "progressFill", {0.5f, 0.5f}, {0, 0}, {488, 28});
        Image* f = UIBuild::AddImage(fill, "ui/bar_green");
        f->fill = FillMethod::Horizontal;
        f->fillAmount = 0;
        f->raycastTarget = false;
        Label* p = Caption(progress, "progressTxt", "", {0.5f, 0.5f}, {0, 0}, {500, 44}, 34);
        p->outlineWidth = 4;

        SceneObject* btnObj = UIBuild::Node(row.get(), "getRewardBtnObj", {1, 0.5f}, {-140, 0}, {220, 120});
        ScreenKit::LabeledButton(btnObj, "getRewardBtn", "ui/btn_yellow", "领取", {0.5f, 0.5f}, {0, 0}, {220, 120}, 50);
        SceneObject* received = UIBuild::Node(row.get(), "receivedObj", {1, 0.5f}, {-140, 0}, {170, 170});
        UIBuild::AddImage(received, "ui/stamp")->raycastTarget = false;
        Caption(received, "words", "已领取", {0.5f, 0.5f}, {0, 0}, {150, 50}, 36);
        // The button and the stamp share one spot, so the parts start hidden until RefreshUI knows
        // the state.
        progress->SetActive(false);
        btnObj->SetActive(false);
        received->SetActive(false);
        row->AddComponent<DailyItem>();
        return row;
    });
}
