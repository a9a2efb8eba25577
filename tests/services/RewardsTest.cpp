/*
 * Follows rewards from being earned to being stored as gold or items. An unlock puts the
 * achievement on a pending list that is saved along with it; PayPendingRewards later grants the
 * reward and takes the entry off, both in memory until the next SaveData. Restart imitates a
 * process end by dropping the memory and reading the store again, so unsaved steps are undone
 * together. Daily tasks and sign-in pay directly, and the dates are moved with PinDate.
 */
#include "services/SigninController.h"
#include "tests/core/CoreTestSupport.h"

using coretest::CoreFixture;

// Every reward reaches the saved gold exactly once, with the process ending at any point.
class Rewards : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // Set before any ReadData, which looks pending ids up in this list. Achievements 28 and 0
        // pay 400 and 300 gold; 12 gives weapon 11 through reward type 3.
        AchievementController::achievementInfoList = {Ach(28, 8, 4, 400), Ach(0, 0, 5, 300), Ach(12, 3, 8, 11, 3)};
    }
    // The reward amount comes before the reward type here, and the type defaults to gold.
    static Data_AchievementInfo Ach(int id, int type, float need, int reward, int rewardType = 0) {
        Data_AchievementInfo a;
        a.m_id = id;
        a.m_type = type;
        a.m_needArg = need;
        a.m_reward_type = rewardType;
        a.m_rewardArg = reward;
        return a;
    }
    /// The process ends and starts again: only what was stored survives.
    static void Restart() {
        DataManager::localData = LocalData{};
        // Cleared before the read, because ReadData fills this list again from the stored pending
        // ids.
        AchievementController::tempAchievementInfoList.clear();
        DataManager::ReadData();
    }
    static LocalData& D() { return DataManager::localData; }
};

TEST_F(Rewards, AnAchievementUnlockedInARunIsPaidOnceWhereverTheProcessEnds) {
    // 0: ends before the run's result is saved; 1: after it is saved, before the notice;
    // 2: after the notice paid but before anything saved again; 3: after the notice saved.
    for (int endAt = 0; endAt < 4; ++endAt) {
        SCOPED_TRACE(endAt);
        store_->Set("GameData", "");
        Restart();
        D().gold = 100;
        DataManager::SaveData();
        AchievementController::OnAchievementEvent(8, -1, 4);
        if (endAt >= 1) DataManager::SaveData();
        if (endAt == 0) {
            Restart();
            EXPECT_TRUE(D().unlockAchievementList.empty());  // unlock and reward go together
            EXPECT_EQ(D().gold, 100);
            continue;
        }
        // The payment changes only memory: gold goes from 100 to 500 while the store still holds
        // 100 and the pending entry.
        if (endAt >= 2) {
            ASSERT_EQ(AchievementController::PayPendingRewards().size(), 1u);
            EXPECT_EQ(D().gold, 500);
        }
        if (endAt == 3) DataManager::SaveData();
        Restart();
        // In rounds 1 and 2 the store still has the entry, so it is paid after the restart, from
        // 100 to 500. In round 3 both the gold and the shorter list were saved, and nothing is
        // left to pay.
        const bool waiting = endAt < 3;
        EXPECT_EQ(AchievementController::tempAchievementInfoList.size(), waiting ? 1u : 0u);
        AchievementController::PayPendingRewards();
        EXPECT_EQ(D().gold, 500);
        // Saving and restarting once more shows that the payment after the restart is also final.
        DataManager::SaveData();
        Restart();
        EXPECT_EQ(D().gold, 500);
        EXPECT_TRUE(D().pendingAchievementList.empty());
        EXPECT_EQ(D().unlockAchievementList, (std::vector<int>{28}));
        EXPECT_TRUE(AchievementController::PayPendingRewards().empty());
    }
}

TEST_F(Rewards, MigrationPaysARecordFromTheOldFormatOnceAndNeverAgain) {
    // As the previous build stored it: no pending list, version 0, unlocks never paid.
    store_->Set("GameData",
                R"({"dataVersion":0,"gold":100,"unlockAchievementList":[28,12],"unlockedInitiativeWeaponDic":)"
                R"({"keys":[0,3],"values":[true,false]},"date":"2024-01-01","isFirstGame":false})");
    DataManager::ReadData();
    EXPECT_EQ(D().dataVersion, DataManager::kDataVersion);
    // Version 0 kept no record of payment, so each unlocked id becomes pending, in its stored
    // order.
    EXPECT_EQ(D().pendingAchievementList, (std::vector<int>{28, 12}));
    ASSERT_EQ(AchievementController::PayPendingRewards().size(), 2u);
    // Only achievement 28 pays gold, 100 + 400; achievement 12 adds an entry for weapon 11.
    EXPECT_EQ(D().gold, 500);
    ASSERT_TRUE(D().unlockedInitiativeWeaponDic.Find(11));
    EXPECT_FALSE(*D().unlockedInitiativeWeaponDic.Find(11));  // made available, not owned
    // This stores the new version together with the emptied list, so later reads do not migrate
    // again.
    DataManager::SaveData();

    Restart();
    Restart();
    EXPECT_TRUE(D().pendingAchievementList.empty());
    EXPECT_TRUE(AchievementController::PayPendingRewards().empty());
    EXPECT_EQ(D().gold, 500);
}

TEST_F(Rewards, AFreshInstallAndACurrentRecordNeedNoMigration) {
    DataManager::ReadData();
    EXPECT_EQ(D().dataVersion, DataManager::kDataVersion);
    // Had the migration run on this record, achievement 0 would be pending again and pay its 300
    // gold twice.
    D().unlockAchievementList = {0};  // paid in this format: not pending
    DataManager::SaveData();
    Restart();
    EXPECT_TRUE(D().pendingAchievementList.empty());
}

TEST_F(Rewards, ItemRewardsRevealWithoutTakingOwnershipAway) {
    D().unlockedRoleDic = SerializationDictionary<int, bool>({{0, true}, {6, true}});
    for (auto [type, arg, gold] : {std::tuple{1, 6, 0}, std::tuple{1, 7, 0}, std::tuple{4, 2, 0}, std::tuple{2, 5, 0},
                                   std::tuple{0, 250, 250}}) {
        SCOPED_TRACE(type);
        // GrantReward returns the gold it paid, so item rewards and the type without effect return
        // 0.
        EXPECT_EQ(AchievementController::GrantReward(Ach(1, 0, 0, arg, type)), gold);
    }
    EXPECT_TRUE(*D().unlockedRoleDic.Find(6));  // owned stays owned
    EXPECT_FALSE(*D().unlockedRoleDic.Find(7));
    EXPECT_FALSE(*D().unlockedPassiveWeaponDic.Find(2));
    // Three roles (0, 6 and 7) and one passive weapon; role 6 was there already, so it adds no
    // entry.
    EXPECT_EQ(D().unlockedRoleDic.Count() + D().unlockedPassiveWeaponDic.Count() + D().unlockedInitiativeWeaponDic.Count(),
              4u);  // type 2 gives nothing
    EXPECT_EQ(D().gold, 250);
}

TEST_F(Rewards, PendingIdsMissingFromTheContentStayStored) {
    // The unknown id 99 stands first, to show that it does not hold up 28 behind it. It is kept,
    // so that content which has it again could still pay it.
    store_->Set("GameData", R"({"dataVersion":1,"unlockAchievementList":[28,99],"pendingAchievementList":[99,28]})");
    DataManager::ReadData();
    EXPECT_TRUE(Log::HistoryContains("待发放的成就 99"));
    ASSERT_EQ(AchievementController::PayPendingRewards().size(), 1u);
    EXPECT_EQ(D().pendingAchievementList, (std::vector<int>{99}));
    EXPECT_EQ(D().gold, 400);
}

TEST_F(Rewards, DailyRewardIsTakenOnlyOnceItsGoalIsReached) {
    Data_DailyTaskInfo gold, other;
    gold.m_id = 3;
    gold.m_taskNum = 500;
    gold.m_rewardNum = 300;
    other.m_id = 4;
    other.m_taskNum = 1;
    other.m_rewardType = 2;
    other.m_rewardNum = 50;
    DailyTaskController::idAndDailyTaskInfoDic = {{3, gold}, {4, other}};
    // Task 3 is one short of its goal and task 4 is finished but unclaimed.
    D().dailyTaskStateDic.Set(3, DailyTaskState{0, 499});
    D().dailyTaskStateDic.Set(4, DailyTaskState{-1, 1});

    EXPECT_EQ(DailyTaskController::ClaimReward(3), -1);  // below the goal
    EXPECT_EQ(DailyTaskController::ClaimReward(9), -1);  // not one of today's tasks
    // Brings task 3 from 499 to 500, which finishes it and makes the claim possible.
    DailyTaskController::OnDailyTaskEvent(0, -1, 1);
    EXPECT_EQ(DailyTaskController::ClaimReward(3), 300);
    // Already claimed. A refusal is -1, which keeps it apart from the 0 of a successful claim that
    // pays no gold.
    EXPECT_EQ(DailyTaskController::ClaimReward(3), -1);
    EXPECT_EQ(DailyTaskController::ClaimReward(4), 0);  // not gold: taken, nothing paid
    EXPECT_EQ(D().dailyTaskStateDic.Find(4)->m_state, 1);
    EXPECT_EQ(D().gold, 300);
}

TEST_F(Rewards, RollOverAtMidnightPaysWhatWasLeftUnclaimed) {
    Data_DailyTaskInfo a, b;
    a.m_id = 0;
    a.m_taskNum = 1;
    a.m_rewardNum = 200;
    b.m_id = 3;
    b.m_groupId = 1;
    b.m_taskNum = 500;
    b.m_rewardNum = 300;
    DailyTaskController::idAndDailyTaskInfoDic = {{0, a}, {3, b}};
    DailyTaskController::groupAndDailyTaskListDic = {{0, {a}}, {1, {b}}};
    PinDate(2024, 1, 1, 23, 59, 59);
    // The first call deals today's tasks and stores the date, so the states set below belong to
    // January 1.
    EXPECT_TRUE(DailyTaskController::InitDailyTask());
    EXPECT_EQ(DailyTaskController::SecondsToNextDay(), 1);
    // Task 0 is finished but unclaimed, task 3 stands at 450 of 500: the roll-over owes 200 for
    // the first and nothing for the second.
    D().dailyTaskStateDic.Set(0, DailyTaskState{-1, 1});
    D().dailyTaskStateDic.Set(3, DailyTaskState{0, 450});
    // On the same date the call returns false and leaves both states as they are.
    EXPECT_FALSE(DailyTaskController::InitDailyTask());

    PinDate(2024, 1, 2, 0, 0, 0);
    EXPECT_EQ(DailyTaskController::SecondsToNextDay(), 86400);
    EXPECT_TRUE(DailyTaskController::InitDailyTask());
    EXPECT_EQ(DailyTaskController::lastRollOverGold, 200);
    EXPECT_EQ(D().gold, 200);
    EXPECT_EQ(D().date, "2024-01-02");
    for (const auto& [id, s] : D().dailyTaskStateDic) EXPECT_EQ(s, (DailyTaskState{0, 0})) << id;
    // The new date was stored with the payment, so a second call on that day cannot pay again.
    EXPECT_FALSE(DailyTaskController::InitDailyTask());
    EXPECT_EQ(D().gold, 200);
}

TEST_F(Rewards, SigninPaysOncePerDayAndMissedDaysKeepTheSequence) {
    struct Day {
        int y, m, d;
        bool isDouble;
        int paid;
    };
    // The steps are worth 200, 300 and 500: January 3 is the second sign-in, and doubled it pays
    // 600. Skipping to January 9 still gives the third step. A second try on one day is refused
    // even when doubled, and so is a date before the last sign-in.
    const Day days[] = {{2024, 1, 1, false, 200}, {2024, 1, 1, false, -1}, {2024, 1, 1, true, -1},
                        {2024, 1, 3, true, 600},  {2024, 1, 9, false, 500}, {2023, 12, 31, false, -1}};
    int gold = 0;
    for (const Day& day : days) {
        SCOPED_TRACE(std::to_string(day.m) + "-" + std::to_string(day.d));
        PinDate(day.y, day.m, day.d);
        EXPECT_EQ(SigninController::Signin(day.isDouble), day.paid);
        // A refused sign-in returns -1, which must not be taken off the expected total.
        if (day.paid > 0) gold += day.paid;
        EXPECT_EQ(D().gold, gold);
    }
    // Only the three paid days moved the sequence on, so the fourth step, 600, comes next.
    EXPECT_EQ(D().signinProgress, 3);
    EXPECT_EQ(D().signinDate, "2024-01-09");
    EXPECT_EQ(SigninController::NextReward(), 600);
}
