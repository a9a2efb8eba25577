/*
 * Checks the start screen as the hub of the menus: which badges it shows for a given saved record,
 * what it stores when shown, and where its buttons lead. The badge tests write the record through
 * D() and call CheckRedposUI, which works the badges out again without reopening the screen. The
 * button tests go through the fixture's presses and need time to run before a new screen counts as
 * shown. One test puts a real key-value store in place for a moment to read back what a showing
 * saved.
 */
#include <filesystem>

#include "MenuFixture.h"
#include "core/Settings.h"
#include "platform/KeyValueStore.h"
#include "services/StringUtils.h"
#include "ui/MenuKit.h"

namespace {
using Start = MenuFixture;

// Filled by position, both in Read and in the case table, so a change of field order has to be
// made in all three places.
struct Badges {
    bool roleDot, talentDot, dailyDot, startHand, talentHand, dailyHand, signin;
};

// Takes one snapshot of the seven badges after CheckRedposUI has run. It works nothing out itself,
// so calling it earlier would return the badges of the previous record.
Badges Read() {
    StartUI* s = StartUI::ins;
    return {MenuKit::Shown(s->redPos_roleBtn),  MenuKit::Shown(s->redPos_talentBtn), MenuKit::Shown(s->redPos_dailyBtn),
            MenuKit::Shown(s->touch_startBtn),  MenuKit::Shown(s->touch_talentBtn),  MenuKit::Shown(s->touch_dailyBtn),
            s->signinBtn->gameObject()->activeSelf()};
}

TEST_F(Start, RedDotsAndPointingHands) {
    struct Case {
        const char* what;
        std::function<void(LocalData&)> set;
        Badges want;
    };
    // Puts the record past its first game with today as the sign-in date. The rows that use it
    // expect the sign-in button; the two that skip it expect the start hand and no sign-in button.
    auto returning = [](LocalData& d) {
        d.isFirstGame = false;
        d.signinDate = StringUtils::GetDateStr();
    };
    // The rows pin an order among the hints. The start hand wins before the first run, then the
    // daily hand, then the talent hand, so at most one hand points. The talent dot gives way only
    // to the talent hand itself: with 400 gold it is off when that hand shows, but on when the
    // start or daily hand takes its place.
    const Case cases[] = {
        {"fresh install", [](LocalData&) {}, {false, false, false, true, false, false, false}},
        {"399 gold, talents never opened", [&](LocalData& d) { returning(d); d.gold = 399; },
         {true, false, false, false, false, false, true}},
        {"400 gold, talents never opened", [&](LocalData& d) { returning(d); d.gold = 400; },
         {true, false, false, false, true, false, true}},
        {"400 gold before the first run: the hand stays on start", [](LocalData& d) { d.gold = 400; },
         {true, true, false, true, false, false, false}},
        {"talents opened, one affordable", [&](LocalData& d) { returning(d); d.isOpenedTalent = true; d.gold = 400; },
         {true, true, false, false, false, false, true}},
        {"talents opened, none affordable",
         [&](LocalData& d) {
             // The 399 gold that lights the role dot in the second row must not do so here. With
             // role 0 as the only entry in the dictionary, there is no locked role listed to buy.
             returning(d);
             d.isOpenedTalent = true;
             d.gold = 399;
             d.talentLevel.assign(d.talentLevel.size(), 0);
             d.unlockedRoleDic.Clear();
             d.unlockedRoleDic[0] = true;
         },
         {false, false, false, false, false, false, true}},
        {"a task done, daily never opened: the hand beats the talent hand",
         [&](LocalData& d) {
             returning(d);
             d.gold = 400;
             // Cleared first so that entry 0 is the only task that can raise the daily hint.
             d.dailyTaskStateDic.Clear();
             d.dailyTaskStateDic[0] = {-1, 1};
         },
         {true, true, false, false, false, true, true}},
        {"a task done, daily opened", [&](LocalData& d) {
             returning(d);
             d.isOpenedDaily = true;
             d.dailyTaskStateDic.Clear();
             d.dailyTaskStateDic[0] = {-1, 1};
         },
         {false, false, true, false, false, false, true}},
    };
    Open(UIManager::StartUI);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts every row from a new record; otherwise gold or opened flags set by one row would
        // decide the badges of the next.
        DataManager::InitGameData();
        c.set(D());
        StartUI::ins->CheckRedposUI();
        const Badges b = Read();
        EXPECT_EQ(b.roleDot, c.want.roleDot);
        EXPECT_EQ(b.talentDot, c.want.talentDot);
        EXPECT_EQ(b.dailyDot, c.want.dailyDot);
        EXPECT_EQ(b.startHand, c.want.startHand);
        EXPECT_EQ(b.talentHand, c.want.talentHand);
        EXPECT_EQ(b.dailyHand, c.want.dailyHand);
        EXPECT_EQ(b.signin, c.want.signin);
    }
}

TEST_F(Start, AFreeRevealedRoleIsTakenOverButOnlyWhenTheWalkReachesIt) {
    Open(UIManager::StartUI);
    // A price of 0 makes role 4 affordable at any amount of gold, even none.
    Dx_Config::IDToRoleDic[4].m_gold = 0;
    D().gold = 300;  // role 1, listed first, is affordable: the walk stops there
    StartUI::ins->CheckRedposUI();
    EXPECT_TRUE(MenuKit::Shown(StartUI::ins->redPos_roleBtn));
    EXPECT_FALSE(*D().unlockedRoleDic.Find(4));

    // With no gold role 1 is out of reach, so the walk goes on to role 4 and unlocks it without a
    // press.
    D().gold = 0;
    // Emptied so that the log line checked below must come from the second call.
    Log::ClearHistory();
    StartUI::ins->CheckRedposUI();
    EXPECT_TRUE(*D().unlockedRoleDic.Find(4));
    EXPECT_TRUE(MenuKit::Shown(StartUI::ins->redPos_roleBtn));
    EXPECT_TRUE(Log::HistoryContains("自动购买角色"));
}

TEST_F(Start, EveryShowStoresProgress) {
    // The process id keeps test processes running side by side out of each other's folder, and the
    // removal below clears anything left under the same name.
    const auto dir = std::filesystem::temp_directory_path() / ("verdant-start-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto store = KeyValueStore::Open(dir.string());
    ASSERT_NE(store, nullptr);
    // Has to come before Open, because showing the screen is what writes the record. Only a raw
    // pointer is handed over; the test keeps ownership.
    KeyValueStore::SetMain(store.get());
    D().gold = 77;
    Open(UIManager::StartUI);
    const auto saved = store->Get(Settings::kSaveKey);
    // The main pointer is cleared before the store is destroyed, so it never points at a dead
    // object. The folder goes last, once the store is closed. The checks on the saved text wait
    // until after this, so a failure cannot skip the cleanup.
    KeyValueStore::SetMain(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(saved.has_value()) << "a first start screen leaves a record behind";
    EXPECT_NE(saved->find("\"gold\":77"), std::string::npos);
}

TEST_F(Start, EveryButtonReachesItsScreenAndBack) {
    Open(UIManager::StartUI);
    for (auto [button, screen] : {std::pair{"talentBtn", UIManager::TalentUI}, std::pair{"roleBtn", UIManager::RoleUI},
                                  std::pair{"propBtn", UIManager::PropUI}, std::pair{"settingBtn", UIManager::SettingUI}}) {
        SCOPED_TRACE(button);
        Tap(UIManager::StartUI, button);
        EXPECT_TRUE(Shown(screen));
        EXPECT_FALSE(Shown(UIManager::StartUI));
        // The way back has a different name per screen: talents and props use closeBtn, roles and
        // settings use backBtn.
        const char* back = screen == UIManager::TalentUI || screen == UIManager::PropUI ? "closeBtn" : "backBtn";
        Tap(screen, back);
        EXPECT_FALSE(Shown(screen));
        EXPECT_TRUE(Shown(UIManager::StartUI));
    }
    // Screens this build lacks: the press is logged and the hub stays.
    for (const char* button : {"achievementBtn", "dailyBtn"}) {
        SCOPED_TRACE(button);
        Tap(UIManager::StartUI, button);
        EXPECT_TRUE(Shown(UIManager::StartUI));
    }
}

TEST_F(Start, TheRoleButtonWaitsForAnOpeningToFinishButTheStartButtonDoesNot) {
    // ShowUI is called directly so that the opening is still running and Controllable is false
    // when the button is pressed.
    UIManager::ShowUI(UIManager::StartUI, UIManager::UI, {});
    ASSERT_FALSE(GameConfig::Controllable);
    Press(UIManager::StartUI, "roleBtn");
    // Time enough for the opening to end, which shows that the early press was dropped and not
    // kept for later.
    RunSeconds(0.3f);
    EXPECT_FALSE(Shown(UIManager::RoleUI));

    // Shown again to start another opening, so the start button is also pressed while control is
    // locked.
    UIManager::ShowUI(UIManager::StartUI, UIManager::UI, {});
    Press(UIManager::StartUI, "startBtn");
    Press(UIManager::StartUI, "startBtn");
    Press(UIManager::StartUI, "talentBtn");
    RunSeconds(0.3f);
    EXPECT_TRUE(Shown(UIManager::GameUI));
    EXPECT_EQ(Played(AudioManager::click_start), 1) << "one run, however often it is pressed";
    EXPECT_FALSE(Shown(UIManager::TalentUI)) << "nothing opens over the run that is starting";
}

TEST_F(Start, TheGoldVideoPaysAndSendsCoinsToTheCounter) {
    D().unlockedRoleDic[3] = true;
    Open(UIManager::StartUI);
    Tap(UIManager::StartUI, "goldBtn");
    // The tap only asks for the video. The 1000 gold arrives with CompleteVideo, and the counter
    // and role dot must follow without a reopening.
    EXPECT_EQ(D().gold, 0);
    CompleteVideo();
    EXPECT_EQ(D().gold, 1000);
    EXPECT_EQ(StartUI::ins->goldCountTxt->text, "1000");
    EXPECT_TRUE(UIManager::flyGoldLoaded);
    EXPECT_TRUE(MenuKit::Shown(StartUI::ins->redPos_roleBtn));
}
}  // namespace
