/*
 * Drives the sign-in, daily, achievement, unlock-notice and toast screens with shipped content, a
 * pinned clock and a key-value store in a temporary directory. Tests set up the live record D(),
 * show a screen through UIManager, press its nodes and let simulated time run. Rewards are checked
 * in the live gold and, in several places, in the stored JSON, so a payment that was not saved is
 * caught. Screens, save data and the clock live in statics shared by the tests, so the fixture
 * resets them before and after each one.
 */
#include <algorithm>
#include <filesystem>
#include <memory>

#include "../TestWorld.h"
#include "core/Clock.h"
#include "core/DataManager.h"
#include "core/GameMain.h"
#include "platform/Archive.h"
#include "platform/KeyValueStore.h"
#include "platform/RectTransform.h"
#include "platform/UI.h"
#include "services/AchievementController.h"
#include "services/DailyTaskController.h"
#include "services/SigninController.h"
#include "ui/AchievementUI.h"
#include "ui/DailyUI.h"
#include "ui/FloatTextUI.h"
#include "ui/FlyGoldUI.h"
#include "ui/MetaScreens.h"
#include "ui/StartUI.h"
#include "ui/UIManager.h"
#include "ui/UnlockAchievementUI.h"

namespace fs = std::filesystem;

// The reward screens with the shipped content, on a returning player's save in a private store.
class MetaScreensTest : public TestWorld {
protected:
    // The order matters: the store and the archive are opened before the content and the save are
    // read, and the canvas with its UI layer and the templates are in place before a test shows a
    // screen.
    void SetUp() override {
        TestWorld::SetUp();
        UIManager::Reset();
        DataManager::ResetForTests();
        AchievementController::tempAchievementInfoList.clear();
        SigninController::isAutoOpenSigninUI = false;
        GameMain::videoHandler = nullptr;
        // Pinned before the save is read, so that nothing derived from today's date depends on the
        // real day.
        PinDate(2024, 1, 1);
        // The process id keeps test processes running side by side out of each other's directory;
        // remains under the same name are deleted first.
        dir_ = fs::temp_directory_path() / ("verdant-meta-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        store_ = KeyValueStore::Open(dir_.string());
        ASSERT_NE(store_, nullptr);
        KeyValueStore::SetMain(store_.get());
        ASSERT_TRUE(Archive::Open(std::string(VERDANT_SOURCE_DIR) + "/assets"));
        DataManager::LoadJson();
        DataManager::ReadData();
        // Set after ReadData, which fills the record, so that the tests see a returning player.
        D().isFirstGame = false;
        SceneObject* canvas = Scene::Create("MainCanvas");
        canvas->EnsureRect().Stretch();
        canvas->AddChild("UI")->EnsureRect().Stretch();
        StartUI::RegisterTemplate();
        FloatTextUI::RegisterTemplate();
        FlyGoldUI::RegisterTemplate();
        MetaScreens::RegisterTemplates();
    }
    // The scene goes first, while the store and archive its objects may use are still open. The
    // main store pointer is cleared before store_ frees the object, so it never dangles.
    void TearDown() override {
        TestWorld::TearDown();
        UIManager::Reset();
        KeyValueStore::SetMain(nullptr);
        store_.reset();
        Archive::Close();
        Clock::SetNow({});
        GameMain::videoHandler = nullptr;
        DataManager::ResetForTests();
        fs::remove_all(dir_);
    }

    // The clock returns this same moment however long RunSeconds runs; a test moves the date by
    // pinning another. The noon default stays well away from midnight.
    static void PinDate(int y, int m, int d, int hh = 12, int mm = 0, int ss = 0) {
        Clock::SetNow([=] { return LocalDateTime{y, m, d, hh, mm, ss}; });
    }
    static LocalData& D() { return DataManager::localData; }
    static bool Shown(const std::string& screen) {
        // Asks count first because indexing the map with an unknown name would insert an empty
        // entry.
        SceneObject* s = UIManager::panelList.count(screen) ? UIManager::panelList[screen].get() : nullptr;
        return s && s->activeInHierarchy();
    }
    /// "task_0/getRewardBtn": each name searched for below the one before.
    static SceneObject* Node(const std::string& screen, const std::string& path) {
        SceneObject* n = UIManager::panelList.count(screen) ? UIManager::panelList[screen].get() : nullptr;
        size_t at = 0;
        // For "task_0/getRewardBtn" the first pass takes characters 0 to 5 and moves to 7; the
        // second finds no slash, takes the rest up to the length 19 and moves to 20, which ends
        // the loop. A name that is not found ends it early with null.
        while (n && at <= path.size()) {
            const size_t slash = std::min(path.find('/', at), path.size());
            n = n->FindDeep(path.substr(at, slash - at));
            at = slash + 1;
        }
        return n;
    }
    // Clicks the button component directly, with no pointer position involved. A node that is
    // missing or hidden fails the test instead of being clicked.
    static void Press(const std::string& screen, const std::string& node) {
        SceneObject* n = Node(screen, node);
        ASSERT_NE(n, nullptr) << node;
        ASSERT_TRUE(n->activeInHierarchy()) << node;
        n->GetComponent<Button>()->Click();
    }
    static void ShowStart() { UIManager::ShowUI(UIManager::StartUI, UIManager::UI, {}); }
    /// The start screen again after a run, as the result screen leaves it.
    static void ReturnFromRun() {
        UIManager::HideUI(UIManager::StartUI);
        RunSeconds(0.3f);
        // This flag is what tells a return from a run apart from an ordinary show, so it has to be
        // set before the start screen opens.
        UIManager::isBackStartUIWithGameUI = true;
        ShowStart();
    }
    /// The stored record, as a restart would read it.
    nlohmann::json Stored() const { return nlohmann::json::parse(*store_->Get("GameData")); }
    // Texts follow the order of the layer's children, and the tests take the last as the newest.
    static std::vector<std::string> FloatTexts() {
        std::vector<std::string> out;
        for (auto& c : Scene::Find(UIManager::UI)->children())
            if (c->GetComponent<FloatTextUI>())
                if (auto* l = c->GetComponentInChildren<Label>()) out.push_back(l->text);
        return out;
    }

    fs::path dir_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_F(MetaScreensTest, FollowUpsOpenInOrderAndThePeasOfferEverySecondReturn) {
    D().gold = 100;
    // Leaves one unlock worth 400 gold pending. It is paid as the notice opens, 100 + 400 = 500,
    // before any time has run.
    AchievementController::OnAchievementEvent(8, -1, 4);
    ShowStart();
    EXPECT_TRUE(Shown(UIManager::UnlockAchievementUI));  // at once, without the delay
    EXPECT_EQ(D().gold, 500);
    EXPECT_EQ(Stored()["gold"], 500);
    EXPECT_TRUE(Stored()["pendingAchievementList"].empty());
    RunSeconds(2);
    EXPECT_FALSE(Shown(UIManager::SigninUI));  // waits for the notice to close
    Press(UIManager::UnlockAchievementUI, "closeBtn");
    // The follow-up comes with a delay counted from the close: not yet at 0.5 s, open by 0.7 s.
    RunSeconds(0.5f);
    EXPECT_FALSE(Shown(UIManager::SigninUI));
    RunSeconds(0.2f);
    EXPECT_TRUE(Shown(UIManager::SigninUI));
    EXPECT_FALSE(Shown(UIManager::UnlockAchievementUI));
    EXPECT_TRUE(Shown(UIManager::StartUI));
    Press(UIManager::SigninUI, "closeBtn");
    RunSeconds(1);

    // The count of returns starts at 0 for an install that has been run before.
    for (int back = 1; back <= 4; ++back) {
        SCOPED_TRACE(back);
        ReturnFromRun();
        RunSeconds(1);
        EXPECT_FALSE(Shown(UIManager::SigninUI));  // opens by itself once per process
        EXPECT_EQ(UIManager::backStartUIWithGameUITimes, back);
        // The show uses the flag up, so a later plain show is not counted as another return.
        EXPECT_FALSE(UIManager::isBackStartUIWithGameUI);
        // The offer is recognised by a log line carrying the number of the return: present for 2
        // and 4, absent for 1 and 3.
        EXPECT_EQ(Log::HistoryContains("(第 " + std::to_string(back) + " 次返回)"), back % 2 == 0);
    }
    // Stored as false, yet having the entry at all is enough to stop the offers, so the fifth
    // return leaves the count at 4.
    D().unlockedRoleDic.Set(3, false);  // the peas role revealed: no more offers or counting
    ReturnFromRun();
    RunSeconds(1);
    EXPECT_EQ(UIManager::backStartUIWithGameUITimes, 4);
}

TEST_F(MetaScreensTest, StepsLeftWaitingWhenTheStartScreenHidesRunAtItsNextShow) {
    ShowStart();
    RunSeconds(0.3f);
    // Hidden after 0.3 s, before the follow-up delay has run out, so the sign-in step is still
    // queued. It must not open over a hidden start screen.
    UIManager::HideUI(UIManager::StartUI);
    RunSeconds(1);
    EXPECT_FALSE(Shown(UIManager::SigninUI));
    ShowStart();
    // The delay starts afresh with the second show; the waiting step then runs within 0.7 s.
    RunSeconds(0.7f);
    EXPECT_TRUE(Shown(UIManager::SigninUI));
    EXPECT_TRUE(UIManager::DealyShowUI_StartUI_NextUI.size() >= 1);  // the peas step waits for the close
}

TEST_F(MetaScreensTest, AClosedVideoLeavesTheDayOpenAndNoPathPaysTwice) {
    std::vector<std::function<void()>> videos;
    // Keeps each completion callback for the test to call. One that is never called stands for a
    // video closed early.
    GameMain::videoHandler = [&](std::function<void()> succ) { videos.push_back(std::move(succ)); };
    UIManager::ShowUI(UIManager::SigninUI, UIManager::UI, {});
    RunSeconds(0.3f);
    Press(UIManager::SigninUI, "doubleBtn");
    ASSERT_EQ(videos.size(), 1u);  // closed: never answers
    EXPECT_TRUE(SigninController::GetIsCanSignin());
    EXPECT_EQ(D().signinProgress, 0);
    EXPECT_TRUE(Shown(UIManager::SigninUI));
    // The first day is still lit, so asking for a video by itself claims nothing.
    EXPECT_TRUE(Node(UIManager::SigninUI, "day_1/light")->activeSelf());

    Press(UIManager::SigninUI, "normalBtn");
    EXPECT_EQ(D().gold, 200);
    EXPECT_EQ(Stored()["gold"], 200);
    EXPECT_EQ(Stored()["signinDate"], "2024-01-01");
    // The callback was handed out while the day was open, so the day has to be checked again on
    // completion; otherwise the normal 200 and the doubled reward would both be paid.
    videos[0]();  // the earlier video completes late
    EXPECT_EQ(D().gold, 200);
    RunSeconds(0.5f);
    EXPECT_FALSE(Shown(UIManager::SigninUI));

    UIManager::ShowUI(UIManager::SigninUI, UIManager::UI, {});
    RunSeconds(0.3f);
    // The next day is not lit until the date changes, even though it is next in the sequence.
    EXPECT_FALSE(Node(UIManager::SigninUI, "day_2/light")->activeSelf());
    EXPECT_TRUE(Node(UIManager::SigninUI, "day_1/mask")->activeSelf());
    Press(UIManager::SigninUI, "normalBtn");
    EXPECT_EQ(D().gold, 200);
    EXPECT_EQ(FloatTexts().back(), "您今天已经签到过啦！");

    PinDate(2024, 1, 3);  // a day skipped: the sequence goes on
    // Closed and opened again so that the days are shown for the new date.
    UIManager::HideUI(UIManager::SigninUI);
    RunSeconds(0.3f);
    UIManager::ShowUI(UIManager::SigninUI, UIManager::UI, {});
    RunSeconds(0.3f);
    EXPECT_TRUE(Node(UIManager::SigninUI, "day_2/light")->activeSelf());
    Press(UIManager::SigninUI, "doubleBtn");
    ASSERT_EQ(videos.size(), 2u);
    videos[1]();
    // The first day's 200 plus 600 for the doubled second day. Progress reaches 2 despite the
    // missed date, so a gap neither resets the sequence nor skips a reward.
    EXPECT_EQ(D().gold, 200 + 600);
    EXPECT_EQ(Stored()["signinProgress"], 2);
}

TEST_F(MetaScreensTest, DailyRowsClaimOnceAndRollOverAtMidnightWhileOpen) {
    D().dailyTaskStateDic.Clear();
    // State 0 is a task in progress and -1 a finished one whose reward waits to be taken.
    D().dailyTaskStateDic.Set(3, DailyTaskState{0, 120});
    D().dailyTaskStateDic.Set(0, DailyTaskState{-1, 1});
    D().dailyTaskStateDic.Set(7, DailyTaskState{0, 10});
    // Two seconds before midnight, which gives the countdown 00:00:02 below.
    PinDate(2024, 1, 1, 23, 59, 58);
    UIManager::ShowUI(UIManager::DailyUI, UIManager::UI, {});
    RunSeconds(0.3f);
    SceneObject* list = Node(UIManager::DailyUI, "itemParent");
    ASSERT_EQ(list->childCount(), 3u);
    EXPECT_EQ(list->GetChild(1)->name, "task_0");  // the waiting reward comes second
    EXPECT_FALSE(Node(UIManager::DailyUI, "task_3/getRewardBtn")->activeInHierarchy());
    EXPECT_EQ(Node(UIManager::DailyUI, "timeTxt")->GetComponent<Label>()->text, "距离刷新  00:00:02");
    EXPECT_TRUE(D().isOpenedDaily);

    Press(UIManager::DailyUI, "task_0/getRewardBtn");
    EXPECT_EQ(D().gold, 200);
    EXPECT_EQ(Stored()["gold"], 200);
    EXPECT_EQ(FloatTexts().back(), "获得200金币");
    EXPECT_FALSE(Node(UIManager::DailyUI, "task_0/getRewardBtn")->activeInHierarchy());
    EXPECT_TRUE(Node(UIManager::DailyUI, "task_0/receivedObj")->activeInHierarchy());
    EXPECT_EQ(list->GetChild(2)->name, "task_0");  // taken rewards go last
    // Clicks the hidden button directly, since Press would refuse it. The claim itself must turn
    // down a second payment, not just the hidden button.
    Node(UIManager::DailyUI, "task_0/getRewardBtn")->GetComponent<Button>()->Click();
    EXPECT_EQ(D().gold, 200);

    D().dailyTaskStateDic.Find(3)->m_state = -1;  // finished just before midnight, not taken
    // The date changes while the screen stays open, and two frames are enough for it to notice.
    // The untaken reward of 300 is paid during the roll-over, 200 + 300 = 500, so waiting past
    // midnight loses nothing.
    PinDate(2024, 1, 2, 0, 0, 0);
    RunFrames(2);
    EXPECT_EQ(D().date, "2024-01-02");
    EXPECT_EQ(D().gold, 200 + 300);
    EXPECT_EQ(Stored()["gold"], 500);
    EXPECT_EQ(list->childCount(), 3u);
    // The new day's tasks all start in progress, and each must have a row of its own in the
    // rebuilt list.
    for (const auto& [id, s] : D().dailyTaskStateDic) {
        EXPECT_EQ(s.m_state, 0);
        SceneObject* row = Node(UIManager::DailyUI, "task_" + std::to_string(id));
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->Find("progressObj")->activeSelf());
    }
}

TEST_F(MetaScreensTest, AchievementListMarksUnlocksAndFinishesRowsAfterAnEarlyExit) {
    D().unlockAchievementList = {28};
    UIManager::ShowUI(UIManager::AchievementUI, UIManager::UI, {});
    // Rows are made over several frames, so hiding after five leaves the list part built, as the
    // count below confirms.
    RunFrames(5);
    UIManager::HideUI(UIManager::AchievementUI);
    RunSeconds(0.5f);
    const size_t made = AchievementUI::ins->achievementItemList.size();
    EXPECT_LT(made, AchievementController::achievementInfoList.size());
    UIManager::ShowUI(UIManager::AchievementUI, UIManager::UI, {});
    RunSeconds(1);
    // Equality covers both mistakes a second opening could make: leaving rows out, or starting
    // over and adding duplicates.
    ASSERT_EQ(AchievementUI::ins->achievementItemList.size(), AchievementController::achievementInfoList.size());
    EXPECT_EQ(Node(UIManager::AchievementUI, "unlockCountTxt")->GetComponent<Label>()->text, "已完成  1/35");
    // The tick is present on every row checked and only its alpha tells the state: 255 for
    // unlocked, 0 for locked.
    EXPECT_EQ(Node(UIManager::AchievementUI, "achievement_28/gouImage")->GetComponent<Image>()->color.a, 255);
    EXPECT_EQ(Node(UIManager::AchievementUI, "achievement_29/gouImage")->GetComponent<Image>()->color.a, 0);
    Press(UIManager::AchievementUI, "achievement_28");
    EXPECT_EQ(Node(UIManager::AchievementUI, "nowAchievementDescTxt")->GetComponent<Label>()->text,
              "一局结束时持有4件武器");
    EXPECT_EQ(Node(UIManager::AchievementUI, "nowAchievementRewardTxt")->GetComponent<Label>()->text, "奖励：400金币");
    // The selection marker is a single object that moves under the pressed row.
    EXPECT_EQ(AchievementUI::ins->selectTip->parent()->name, "achievement_28");
}

// One summary lists every unlock with its reward and pays them all once, however long it stays
// open and however often it is shown again.
TEST_F(MetaScreensTest, UnlockNoticeListsEveryUnlockAndPaysOnce) {
    AchievementController::OnAchievementEvent(8, -1, 4);
    AchievementController::OnAchievementEvent(2, -1, 10);
    AchievementController::OnAchievementEvent(10, -1, 100000);
    // Read from the pending list instead of being fixed at three, so the checks hold if these
    // events unlock more.
    const size_t unlocked = D().pendingAchievementList.size();
    ASSERT_GE(unlocked, 3u);
    int gold = 0;
    // Added up before the notice opens, because showing it empties the list. Only reward type 0
    // counts as gold; other types unlock something, such as the passive weapon checked below.
    for (int id : D().pendingAchievementList)
        for (const auto& a : AchievementController::achievementInfoList)
            if (a.m_id == id && a.m_reward_type == 0) gold += a.m_rewardArg;
    UIManager::ShowUI(UIManager::UnlockAchievementUI, UIManager::UI, {});
    RunSeconds(0.5f);
    EXPECT_EQ(UnlockAchievementUI::ins->tempAchievementList.size(), unlocked);
    EXPECT_EQ(Node(UIManager::UnlockAchievementUI, "indexTxt")->GetComponent<Label>()->text,
              "达成" + std::to_string(unlocked) + "项成就");
    EXPECT_EQ(Node(UIManager::UnlockAchievementUI, "achievement_28/rewardNameTxt")->GetComponent<Label>()->text,
              "奖励：400金币");
    EXPECT_EQ(Node(UIManager::UnlockAchievementUI, "achievement_28/nameTxt")->GetComponent<Label>()->text.empty(), false);
    EXPECT_TRUE(D().unlockedPassiveWeaponDic.ContainsKey(2));
    EXPECT_EQ(D().gold, gold);
    EXPECT_TRUE(D().pendingAchievementList.empty());

    // The rows stack without overlapping, and the list scrolls once they pass its height.
    float lastBottom = -1;
    for (const auto& e : UnlockAchievementUI::ins->tempAchievementList) {
        // Starting from -1 lets the first row sit at the very top. Half a pixel of overlap is
        // allowed for rounding.
        const RectF r = UISystem::ScreenRect(e.obj);
        EXPECT_GE(r.y, lastBottom - 0.5f);
        lastBottom = r.y + r.h;
    }
    SceneObject* list = Node(UIManager::UnlockAchievementUI, "list");
    // The content is taller than the visible list exactly when there are more than three rows.
    EXPECT_EQ(UnlockAchievementUI::ins->itemParent->rect()->sizeDelta.y > list->rect()->sizeDelta.y, unlocked > 3);

    UIManager::HideUI(UIManager::UnlockAchievementUI);
    RunSeconds(0.5f);
    UIManager::ShowUI(UIManager::UnlockAchievementUI, UIManager::UI, {});
    RunSeconds(0.5f);
    EXPECT_EQ(D().gold, gold) << "shown again, it pays nothing more";
    // A description without a colon has no part to split off and comes back whole.
    EXPECT_EQ(UnlockAchievementUI::GetRewardDesc("无冒号"), "无冒号");
}

namespace {
// Strict comparisons, so rectangles that only share an edge do not overlap: one ending at y = 10
// and one starting there give 10 < 10, false.
bool Overlap(const RectF& a, const RectF& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// Every label with words and every button of `node`'s tree that a toast in `band` would cover.
void Covered(const SceneObject* node, const RectF& band, std::vector<std::string>& out) {
    // An inactive node hides everything below it, so its children are not searched either.
    if (!node->activeSelf()) return;
    const auto* label = node->GetComponent<Label>();
    // A button counts even without words, a label only when it has text. The search goes on below
    // a node that is covered, so one toast can report several names.
    if ((node->GetComponent<Button>() || (label && !label->text.empty())) && Overlap(UISystem::ScreenRect(node), band))
        out.push_back(node->name);
    for (auto& c : node->children()) Covered(c.get(), band, out);
}
}  // namespace

// A toast stands in the free band of the screen on top, covering none of its words or buttons,
// follows the band when that screen closes, and waits for the one before it; the same words again
// are not shown twice.
TEST_F(MetaScreensTest, ToastsTakeTheFreeBandOfTheScreenOnTopInTurn) {
    ShowStart();
    RunSeconds(1);
    for (const std::string& screen : {UIManager::StartUI, UIManager::DailyUI, UIManager::SigninUI}) {
        SCOPED_TRACE(screen);
        // Leaves the start screen as the only one below, so the screen under test is on top.
        for (const std::string& open : UIManager::ActiveScreens())
            if (open != UIManager::StartUI) UIManager::HideUI(open);
        UIManager::ShowUI(screen, UIManager::UI, {});
        RunSeconds(1);
        SceneObject* band = UIManager::ToastBand(Scene::Find(UIManager::UI));
        ASSERT_NE(band, nullptr);
        // Climbs from the band to its screen's panel. Reaching null means that the band belongs to
        // another screen.
        const SceneObject* owner = band;
        while (owner && owner != UIManager::panelList[screen].get()) owner = owner->parent();
        ASSERT_NE(owner, nullptr) << "the band of the screen on top";
        std::vector<std::string> covered;
        Covered(UIManager::panelList[screen].get(), UISystem::ScreenRect(band), covered);
        // The message is built only on failure, when the list has an entry, so front() is not
        // called on an empty one.
        EXPECT_TRUE(covered.empty()) << covered.front();
    }
    RunSeconds(3);  // the roll-over toasts of the daily screen are gone
    auto toasts = [] {
        std::vector<SceneObject*> out;
        // Destroyed toasts can still be among the children for a while and must not be counted.
        for (auto& c : Scene::Find(UIManager::UI)->children())
            if (c->GetComponent<FloatTextUI>() && !c->IsDestroyed()) out.push_back(c.get());
        return out;
    };
    auto centre = [](SceneObject* o) { return UISystem::ScreenRect(o).Center(); };
    ASSERT_TRUE(toasts().empty());
    // The loop above left the sign-in screen on top. Three requests make two toasts: the repeated
    // text is dropped, and the second text is created at scale 0 until its turn.
    UIManager::ShowFloatTextUI("甲");
    UIManager::ShowFloatTextUI("乙");
    UIManager::ShowFloatTextUI("甲");
    RunSeconds(0.1f);
    auto shown = toasts();
    ASSERT_EQ(shown.size(), 2u) << "甲 once";
    const Vec2 signinBand = UISystem::ScreenRect(UIManager::panelList[UIManager::SigninUI].get()->FindDeep("toastBand")).Center();
    EXPECT_EQ(shown[0]->localScale.x, 1) << "甲 is on show";
    EXPECT_EQ(shown[1]->localScale.x, 0) << "乙 waits its turn";
    EXPECT_EQ(centre(shown[0]).y, signinBand.y);

    UIManager::HideUI(UIManager::SigninUI);
    // Long enough for the first toast to finish and the second to take its place at full scale.
    RunSeconds(2.1f);
    shown = toasts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->localScale.x, 1);
    // Measured afresh: the toast was created while the sign-in screen was on top, so it must have
    // moved to the start screen's band.
    const Vec2 startBand = UISystem::ScreenRect(UIManager::panelList[UIManager::StartUI].get()->FindDeep("toastBand")).Center();
    EXPECT_EQ(centre(shown[0]).y, startBand.y) << "back on the start screen, in its band";
}
