/*
 * Covers the rules that turn play into progress: achievements that unlock at a threshold, daily
 * tasks that are dealt out by date and count events, and the daily sign-in. The controllers are
 * static and keep their results in DataManager::localData, so a test fills their tables, sends
 * events and reads the saved data back. The fixture pins the clock, and PinDate moves it to reach
 * another day. Daily task states use 0 for in progress and -1 for finished but unclaimed.
 */
#include "core/GameConfig.h"
#include "services/ResourceUtils.h"
#include "services/SigninController.h"
#include "tests/core/CoreTestSupport.h"

using coretest::CoreFixture;

class MetaProgress : public CoreFixture {
protected:
    // An arg of -1 accepts any event argument; the defaults give a reward of 100 gold.
    static Data_AchievementInfo Ach(int id, int type, int arg, float need, int rewardType = 0, int rewardArg = 100) {
        Data_AchievementInfo a;
        a.m_id = id;
        a.m_type = type;
        a.m_type_arg = arg;
        a.m_needArg = need;
        a.m_reward_type = rewardType;
        a.m_rewardArg = rewardArg;
        return a;
    }
    // A role or map of -1 means the task has no such limit.
    static Data_DailyTaskInfo Task(int id, int group, int type, int arg, int num, int role = -1, int map = -1) {
        Data_DailyTaskInfo t;
        t.m_id = id;
        t.m_groupId = group;
        t.m_taskType = type;
        t.m_taskArg = arg;
        t.m_taskNum = num;
        t.m_limitRoleId = role;
        t.m_limitMapId = map;
        return t;
    }
    /// Today's tasks are exactly `tasks`, each in progress.
    static void UseTasks(const std::vector<Data_DailyTaskInfo>& tasks) {
        auto& states = DataManager::localData.dailyTaskStateDic;
        states.Clear();
        for (const auto& t : tasks) {
            // A task needs both entries: the info holds its goal and limits, the state its
            // progress. The default state is {0, 0}.
            DailyTaskController::idAndDailyTaskInfoDic[t.m_id] = t;
            states.Set(t.m_id, DailyTaskState{});
        }
    }
};

TEST_F(MetaProgress, AchievementUnlocksAtItsThresholdOnce) {
    AchievementController::achievementInfoList = {Ach(1, 0, -1, 10), Ach(2, 3, 5, 3), Ach(3, 0, 2, 5)};
    // Events carry type, argument and value. 9.99 stays below the 10 that achievement 1 needs, and
    // 10 itself is enough.
    AchievementController::OnAchievementEvent(0, 1, 9.99f);
    EXPECT_FALSE(AchievementController::IsAchievementUnlock(1));
    AchievementController::OnAchievementEvent(0, 1, 10);
    EXPECT_TRUE(AchievementController::IsAchievementUnlock(1));
    EXPECT_FALSE(AchievementController::IsAchievementUnlock(3));  // needs role 2
    // Far past the threshold, but achievement 1 is already unlocked and must not be listed a
    // second time.
    AchievementController::OnAchievementEvent(0, 1, 30);
    AchievementController::OnAchievementEvent(3, 5, 2);
    // The value 3 would be enough, but argument 4 is not the 5 that achievement 2 asks for.
    AchievementController::OnAchievementEvent(3, 4, 3);
    EXPECT_FALSE(AchievementController::IsAchievementUnlock(2));
    AchievementController::OnAchievementEvent(3, 5, 3);
    EXPECT_EQ(DataManager::localData.unlockAchievementList, (std::vector<int>{1, 2}));
    ASSERT_EQ(AchievementController::tempAchievementInfoList.size(), 2u);
    EXPECT_EQ(AchievementController::tempAchievementInfoList[1].m_id, 2);
}

TEST_F(MetaProgress, RewardIconsByRewardType) {
    ASSERT_TRUE(Archive::Open(coretest::ShippedAssets()));
    // Emptied first, so that the paths counted below can only come from these calls.
    ResourceUtils::m_nameAndSpriteDic.clear();
    // The sprite name is answered only when the art exists; the path asked for is what matters here.
    AchievementController::GetRewardIcon(Ach(0, 0, -1, 1, 1, 6));
    AchievementController::GetRewardIcon(Ach(0, 0, -1, 1, 3, 9));
    AchievementController::GetRewardIcon(Ach(0, 0, -1, 1, 4, 2));
    // A gold reward asks for "weapon/2"; its amount, 500, plays no part in the path.
    AchievementController::GetRewardIcon(Ach(0, 0, -1, 1, 0, 500));
    for (const char* path : {"role/6", "weapon/weapon/9", "weapon/passiveWeapon/2", "weapon/2"})
        EXPECT_EQ(ResourceUtils::m_nameAndSpriteDic.count(path), 1u) << path;
    EXPECT_EQ(AchievementController::GetRewardIcon(Ach(0, 0, -1, 1, 2, 1)), "");
    Archive::Close();
}

TEST_F(MetaProgress, DailyTasksRollOverOnlyOnANewDate) {
    DailyTaskController::groupAndDailyTaskListDic = {{0, {Task(0, 0, 1, 5, 1), Task(1, 0, 1, 10, 1)}},
                                                     {1, {Task(3, 1, 0, 0, 500)}}};
    DailyTaskController::InitDailyTask();
    auto& states = DataManager::localData.dailyTaskStateDic;
    // One task is dealt from each group. Group 0 has two candidates, so its pick is left open,
    // while group 1 can only give task 3.
    ASSERT_EQ(states.Count(), 2u);
    EXPECT_EQ(states.begin()[1].first, 3);
    EXPECT_EQ(DataManager::localData.date, "2024-01-01");
    states[3].m_progress = 120;

    DailyTaskController::InitDailyTask();  // same day
    EXPECT_EQ(states[3].m_progress, 120);
    // An earlier date starts a new set just as a later one does: the stored date only has to
    // differ from today's.
    for (auto [y, m, d] : {std::tuple{2023, 12, 31}, std::tuple{2024, 1, 2}}) {
        PinDate(y, m, d);
        states[3].m_progress = 120;
        DailyTaskController::InitDailyTask();
        EXPECT_EQ(states[3].m_progress, 0);
        EXPECT_EQ(states.Count(), 2u);
    }
}

TEST_F(MetaProgress, DailyProgressCountsKillsAndLongEnoughRuns) {
    // Names as text: two equal literals need not share an address (they do not under clang).
    std::vector<std::string> events;
    // A lambda without captures can still use a static variable, which is how the callback reaches
    // this test's local vector.
    static std::vector<std::string>* sink;
    sink = &events;
    DailyTaskController::onAnalyticsEvent = [](const char* name) { sink->push_back(name); };
    // Task 3 wants 500 kills, task 0 wants two runs of at least 5 minutes, and task 6 wants one
    // run of at least 1 minute with role 2.
    UseTasks({Task(3, 1, 0, 0, 500), Task(0, 0, 1, 5, 2), Task(6, 2, 1, 1, 1, /*role=*/2)});
    auto& states = DataManager::localData.dailyTaskStateDic;
    DataManager::localData.roleid = 1;

    DailyTaskController::OnDailyTaskEvent(0, -1, 300);
    DailyTaskController::OnDailyTaskEvent(1, 4, 1);  // 4 minutes 59 seconds counts as 4
    EXPECT_EQ(*states.Find(3), (DailyTaskState{0, 300}));
    EXPECT_EQ(*states.Find(0), (DailyTaskState{0, 0}));
    EXPECT_EQ(*states.Find(6), (DailyTaskState{0, 0}));  // limited to role 2

    DailyTaskController::OnDailyTaskEvent(0, -1, 250);
    DailyTaskController::OnDailyTaskEvent(1, 5, 1);
    DailyTaskController::OnDailyTaskEvent(1, 5, 1);
    // 300 + 250 = 550: the progress is not cut back to the goal of 500, and the state turns to -1
    // in the same event.
    EXPECT_EQ(*states.Find(3), (DailyTaskState{-1, 550}));
    EXPECT_EQ(*states.Find(0), (DailyTaskState{-1, 2}));
    DailyTaskController::OnDailyTaskEvent(0, -1, 100);  // complete tasks change no more
    EXPECT_EQ(states.Find(3)->m_progress, 550);
    // One event per finished task, in the order they finished; the role-limited task sends none.
    EXPECT_EQ(events, (std::vector<std::string>{"DailyTask_Kill_1", "DailyTask_Survival_1"}));
    // The callback is removed before the vector behind sink goes out of scope.
    DailyTaskController::onAnalyticsEvent = nullptr;
}

TEST_F(MetaProgress, DailyTaskMapLimit) {
    UseTasks({Task(8, 2, 1, 1, 1, -1, /*map=*/1)});
    GameConfig::MapId = 0;
    // Twenty minutes is more than the task needs, so only the map, 0 instead of 1, holds it back.
    DailyTaskController::OnDailyTaskEvent(1, 20, 1);
    EXPECT_EQ(DataManager::localData.dailyTaskStateDic.Find(8)->m_progress, 0);
}

// Dates written as year-month-day with leading zeros sort as text in calendar order, so
// "2023-12-30" comes before "2024-01-01" and a clock set back gives no extra sign-in.
TEST_F(MetaProgress, SigninOncePerDateComparedAsText) {
    LocalData& d = DataManager::localData;
    EXPECT_TRUE(SigninController::GetIsCanSignin());  // never signed in
    d.signinDate = "2024-01-01";
    EXPECT_FALSE(SigninController::GetIsCanSignin());
    PinDate(2024, 1, 3);
    EXPECT_TRUE(SigninController::GetIsCanSignin());
    PinDate(2023, 12, 30);  // clock set back
    EXPECT_FALSE(SigninController::GetIsCanSignin());

    EXPECT_EQ(SigninController::RewardForProgress(1, false), 200);
    EXPECT_EQ(SigninController::RewardForProgress(1, true), 400);
    EXPECT_EQ(SigninController::RewardForProgress(7, false), 1000);
    // The rewards repeat after seven steps: step 8 pays the same 200 as step 1.
    EXPECT_EQ(SigninController::RewardForProgress(8, false), 200);
}
