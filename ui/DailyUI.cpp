/*
 * Runs the daily-task screen: it builds a row for each saved task that has a configured entry,
 * orders the rows by state and counts down to the next day. OnEnable and the once-a-second tick in
 * Update both check for a new day; when there is one, the tasks are saved and the rows rebuilt.
 * Rows call back through `ins` after a claim, and GetReward then shows the gold, saves and
 * reorders. dailyItems holds the display order, and LayoutRows turns that order into positions.
 */
#include "ui/DailyUI.h"

#include <algorithm>
#include <cstdio>

#include "core/DataManager.h"
#include "core/ShownText.h"
#include "host/ADManager.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/DailyTaskController.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/DailyItem.h"
#include "ui/EscapeBack.h"
#include "ui/UIManager.h"

namespace {
const ShownText kRefreshIn{"距离刷新  {0}"};
const ShownText kYesterdayPaid{"昨日任务奖励已发放：{0}金币"};
const ShownText kNewTasks{"新的每日任务已刷新！"};
const ShownText kGotGold{"获得{0}金币"};
}  // namespace

// Hours are not wrapped at 24, while minutes and seconds wrap at 60: 3725 becomes "01:02:05".
std::string DailyUI::FormatCountdown(int seconds) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

void DailyUI::Awake() {
    ins = this;
    SceneObject* r = gameObject();
    itemParent = r->FindDeep("itemParent");
    backBtn = BattleKit::ButtonAt(r, "backBtn");
    goldText = BattleKit::LabelAt(r, "goldText");
    goldIcon = r->FindDeep("goldIcon");
    timeTxt = BattleKit::LabelAt(r, "timeTxt");
}

void DailyUI::Start() {
    Adaptive(gameObject());
    DataManager::localData.isOpenedDaily = true;
    if (backBtn)
        backBtn->AddListener([] {
            if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
            UIManager::HideUI(UIManager::DailyUI);
            UIManager::ShowUI(UIManager::StartUI, UIManager::UI, {});
        });
    BuildRows();
    RefreshUI();
}

// The day is checked before the refresh, so a screen reopened after midnight does not show
// yesterday's rows.
void DailyUI::OnEnable() {
    CheckRollOver();
    RefreshUI();
    if (ADManager::instance) ADManager::instance->ShowInsertDelay(0.5f);
}

void DailyUI::OnDestroy() {
    // Cleared only while it still points here, so a newer screen that has taken over `ins` keeps
    // it.
    if (ins == this) ins = nullptr;
}

void DailyUI::Update() {
    const int left = DailyTaskController::SecondsToNextDay();
    // Runs the rest once per change of second, not per frame. The initial -1 lets the first frame
    // write the text at once.
    if (left == shownSeconds_) return;
    shownSeconds_ = left;
    if (timeTxt) timeTxt->text = kRefreshIn.With({FormatCountdown(left)});
    CheckRollOver();
}

// InitDailyTask returns false when there is nothing new, and then nothing is shown or saved.
// Otherwise lastRollOverGold tells whether a payout message is due.
void DailyUI::CheckRollOver() {
    if (!DailyTaskController::InitDailyTask()) return;
    if (DailyTaskController::lastRollOverGold > 0)
        UIManager::ShowFloatTextUI(kYesterdayPaid.With({std::to_string(DailyTaskController::lastRollOverGold)}));
    UIManager::ShowFloatTextUI(kNewTasks);
    DataManager::SaveData();
    // Before Start has run there are no rows to replace; Start builds them itself from the new
    // tasks.
    if (started()) {
        BuildRows();
        RefreshUI();
    }
}

void DailyUI::BuildRows() {
    for (DailyItem* item : dailyItems) item->gameObject()->Destroy();
    dailyItems.clear();
    if (!itemParent) return;
    for (const auto& [id, state] : DataManager::localData.dailyTaskStateDic) {
        // A saved task whose id is no longer in the configured tasks gets no row.
        auto it = DailyTaskController::idAndDailyTaskInfoDic.find(id);
        if (it == DailyTaskController::idAndDailyTaskInfoDic.end()) continue;
        SceneObject* row = Templates::Instantiate(itemPre, itemParent);
        if (!row) continue;
        row->name = "task_" + std::to_string(id);
        auto* item = row->GetComponent<DailyItem>();
        dailyItems.push_back(item);
        item->Init(it->second);
    }
    LayoutRows();
}

void DailyUI::RefreshUI() {
    if (goldText) goldText->text = std::to_string(DataManager::localData.gold);
    // Loops over a copy, because MoveRow erases from and inserts into dailyItems, which would
    // invalidate the loop's iterators.
    const std::vector<DailyItem*> rows = dailyItems;
    for (DailyItem* item : rows) {
        item->RefreshUI();
        const DailyTaskState* s = DataManager::localData.dailyTaskStateDic.Find(item->m_info.m_id);
        // Index 1 is counted with the row taken out: A B C D with C claimable becomes A C B D.
        // Received rows go to the end one after another, so they keep their order among
        // themselves.
        if (s && s->m_state == -1) MoveRow(item, 1);
        else if (s && s->m_state == 1) MoveRow(item, dailyItems.size() - 1);
    }
    LayoutRows();
}

// Adds nothing to the gold itself: the total is read from localData and `num` serves only the
// message. Types other than 0 are just saved and redrawn.
void DailyUI::GetReward(int type, int num) {
    if (type == 0) {
        if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::getgold, 1);
        if (goldText) goldText->text = std::to_string(DataManager::localData.gold);
        if (goldIcon) UIManager::ShowFlyGold(10, UISystem::ScreenRect(goldIcon));
        UIManager::ShowFloatTextUI(kGotGold.With({std::to_string(num)}));
    }
    DataManager::SaveData();
    RefreshUI();
}

void DailyUI::MoveRow(DailyItem* item, size_t index) {
    auto it = std::find(dailyItems.begin(), dailyItems.end(), item);
    if (it == dailyItems.end()) return;
    dailyItems.erase(it);
    // The index is clamped after the erase, so a row taken from a list of one goes back to index
    // 0.
    dailyItems.insert(dailyItems.begin() + long(std::min(index, dailyItems.size())), item);
}

void DailyUI::LayoutRows() {
    for (size_t i = 0; i < dailyItems.size(); ++i) {
        SceneObject* row = dailyItems[i]->gameObject();
        // Moving each row last in turn makes the sibling order match dailyItems. Centres fall at y
        // 125, 375, 625, and the content grows by 250 px a row so the list can scroll to the last
        // one.
        row->SetAsLastSibling();
        row->rect()->anchoredPosition.y = DailyItem::kHeight * (float(i) + 0.5f);
    }
    if (itemParent) itemParent->rect()->sizeDelta.y = DailyItem::kHeight * float(dailyItems.size());
}

void DailyUI::RegisterTemplate() {
    DailyItem::RegisterTemplate();
    Templates::Register(UIManager::DailyUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::DailyUI);
        SceneObject* act = root->Find("actNode");
        UIBuild::AddImage(UIBuild::Stretch(act, "bg"), "ui/start_bg");
        Dim(act, 0.35f);
        Ribbon(act, "header", "每日任务", {0.5f, 0}, {0, 150}, {760, 210}, 84);

        SceneObject* purse = UIBuild::Node(act, "purse", {0.5f, 0}, {0, 330}, {420, 100});
        ScreenKit::Slice(UIBuild::AddImage(purse, "ui/toast_bg"), 30, 1);
        purse->GetComponent<Image>()->raycastTarget = false;
        Decor(purse, "goldIcon", "ui/gold", {0, 0.5f}, {60, 0}, {80, 80});
        Label* gold = Caption(purse, "goldText", "0", {0.5f, 0.5f}, {40, 0}, {300, 80}, 56, ScreenKit::kGold);
        gold->halign = HAlign::Left;
        Caption(act, "timeTxt", "", {0.5f, 0}, {0, 440}, {800, 70}, 44);

        SceneObject* panel = Panel(act, "panel", {0.5f, 0}, {0, 1010}, {1040, 1000});
        SceneObject* list = UIBuild::Node(panel, "list", {0.5f, 0.5f}, {0, 0}, {1000, 960});
        list->AddComponent<ScrollView>();
        SceneObject* content = UIBuild::Node(list, "itemParent", {0.5f, 0}, {0, 0}, {1000, 0});
        // With the pivot on the top edge, the content grows downwards when LayoutRows sets its
        // height, and the first row stays in place.
        content->rect()->pivot = {0.5f, 0};

        // EscapeBack sits on the button's own object, where it looks for the Button, so Escape
        // runs the same listener as a tap.
        ScreenKit::LabeledButton(act, "backBtn", "ui/btn_green", "返回", {0.5f, 1}, {0, -120}, {460, 150}, 64)
            ->gameObject()->AddComponent<EscapeBack>();
        // Toasts: between the list and the back button.
        UIBuild::Node(act, "toastBand", {0.5f, 0}, {0, 1618}, {940, 100});
        root->AddComponent<DailyUI>();
        return root;
    });
}
