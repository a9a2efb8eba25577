#include <map>

#include "EnemyFixture.h"
#include "platform/Rng.h"

namespace {
class EnemiesControllerTest : public EnemyFixture {
protected:
    /// Emits wave n on a field holding `living` sorted enemies; returns what it placed by type.
    std::map<EnemyType, int> EmitWave(int n) {
        const auto before = spawner().AliveCountByType();
        spawner().enemyWave = n - 1;
        spawner().generateAcTime = EnemiesController::GenerateInterval;
        spawner().UpdateLogic_Map0();
        const auto after = spawner().AliveCountByType();
        std::map<EnemyType, int> placed;
        for (size_t t = 0; t < after.size(); ++t)
            if (after[t] != before[t]) placed[EnemyType(t)] = after[t] - before[t];
        return placed;
    }
};

TEST_F(EnemiesControllerTest, WavesAtBandEdgesAndSecondPassSkipsFirstPassOnlyEvents) {
    using E = EnemyType;
    struct Case {
        int wave;
        std::map<EnemyType, int> placed;
    } cases[] = {
        {1, {{E::Bat, 5}}},                        // no second pass up to wave 20
        {2, {}},
        {4, {}},
        {15, {{E::Bat, 2}}},
        {21, {{E::Bat, 2}}},                       // empty field below threshold 1: twice
        {100, {{E::Bat, 2}}},
        {101, {}},
        {200, {{E::Zombie_1, 2}, {E::Zombie_2, 2}}},
        {210, {{E::Bat, 6}, {E::Bats, 20}}},       // the Bats group comes once
        {300, {{E::Bat, 14}, {E::Bat_box, 2}}},
        {510, {{E::flowers, 80}, {E::Hulk, 2}}},
        {600, {}},
        {715, {{E::Bats, 40}}},                    // this Focus group repeats in the second pass
        {800, {{E::mantis_box, 2}}},
        {1018, {{E::bigmantis_box, 2}, {E::flowers, 80}}},
        {2600, {{E::purple_flower, 20}, {E::flower, 20}, {E::whiteBat_box, 2}}},
        {2901, {{E::whiteBat, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        spawner().ResetEnemies();
        EXPECT_EQ(EmitWave(c.wave), c.placed);
        EXPECT_EQ(spawner().sortEnemycount, 30);
        EXPECT_EQ(spawner().enemyWave, c.wave);
    }
}

TEST_F(EnemiesControllerTest, NoSecondPassWhenTheFieldHoldsTheBandsThreshold) {
    spawner().GenerateEnemy(EnemyType::Bat, 30, GenerateType::Disperse);
    spawner().OnSortEnemy();
    ASSERT_EQ(spawner().sortEnemyList.size(), 30u);
    EXPECT_EQ(EmitWave(510)[EnemyType::Hulk], 1) << "30 living is not below the threshold 30";
    EXPECT_FLOAT_EQ(spawner().Destroy_Flowers_Time_Config, 15);
    EXPECT_EQ(spawner().flowersList.size(), 80u);
}

TEST_F(EnemiesControllerTest, FlowerTimerKillsTheWreathAndLaterWreathsStay) {
    EmitWave(510);
    ASSERT_EQ(Alive(EnemyType::flowers), 80);
    const int killed = panel->gameInfo.KilledNum;
    player().SetInvincibleTime(1000);  // the field fills up meanwhile
    spawner().SetEnabled(true);
    RunSeconds(15.1f);
    EXPECT_EQ(Alive(EnemyType::flowers), 0);
    EXPECT_GE(panel->gameInfo.KilledNum - killed, 80) << "the timer's flowers count as kills";
    EXPECT_TRUE(spawner().flowersList.empty());
    spawner().SetEnabled(false);
    spawner().GenerateEnemy(EnemyType::flowers, 10, GenerateType::Wreath);
    spawner().SetEnabled(true);
    RunSeconds(16);
    EXPECT_EQ(spawner().flowersList.size(), 10u) << "an expired timer leaves later wreaths alone";
}

TEST_F(EnemiesControllerTest, FullRingWarnsAfterVisitingEverySlotAndPlacesNothing) {
    spawner().GenerateEnemy(EnemyType::Bat, 300, GenerateType::Disperse);
    ASSERT_EQ(spawner().AliveCount(), 300);
    Log::ClearHistory();
    spawner().enemyPoolIndex = 137;
    spawner().GenerateEnemy(EnemyType::Zombie_1, 3, GenerateType::Disperse);
    EXPECT_TRUE(Log::HistoryContains("怪兽池已满"));
    EXPECT_EQ(spawner().enemyPoolIndex, 137);
    EXPECT_EQ(Alive(EnemyType::Zombie_1), 0);
    // A freed slot is found wherever it is.
    spawner().enemyPool[12]->Died();
    spawner().GenerateEnemy(EnemyType::Zombie_1, 1, GenerateType::Disperse);
    EXPECT_EQ(Alive(EnemyType::Zombie_1), 1);
    EXPECT_EQ(spawner().enemyPool[12]->enemyInfo.EnemyType, EnemyType::Zombie_1);
}

TEST_F(EnemiesControllerTest, LongFrameEmitsOneWaveAndGameTime1800StopsTheSchedule) {
    spawner().SetEnabled(true);
    RunFrames(1, 2.0f);
    EXPECT_EQ(spawner().enemyWave, 1);
    EXPECT_NEAR(spawner().generateAcTime, 1.4f, 1e-4f);
    EXPECT_NEAR(panel->gameInfo.Gametime, 2.0f, 1e-4f);

    panel->gameInfo.Gametime = 1799.99f;
    spawner().generateAcTime = 3;
    const int wave = spawner().enemyWave;
    RunFrames(2);
    EXPECT_EQ(spawner().enemyWave, wave);
}

TEST_F(EnemiesControllerTest, FirstWaveComesAtSixTenthsOfASecond) {
    spawner().SetEnabled(true);
    RunFrames(35);
    EXPECT_EQ(spawner().enemyWave, 0);
    RunFrames(2);
    EXPECT_EQ(spawner().enemyWave, 1);
    EXPECT_EQ(Alive(EnemyType::Bat), 5);
}

TEST_F(EnemiesControllerTest, TargetQueriesKeepTheirStrictAndInclusiveLimits) {
    Enemy* a = Spawn(EnemyType::Bat, {5.5f, 0});
    Enemy* b = Spawn(EnemyType::Bat, {3, 0});
    Enemy* c = Spawn(EnemyType::Bat, {-3, 0});  // as near as b: after it in child order
    a->distance = 5.5f;
    b->distance = 3;
    c->distance = 3;
    spawner().OnSortEnemy();
    ASSERT_EQ(spawner().sortEnemyList, (std::vector<BaseEnemy*>{b, c, a}));

    EXPECT_EQ(spawner().GetNearestEnemyInLimitDistance(3.0f), nullptr) << "strictly nearer";
    EXPECT_EQ(spawner().GetNearestEnemyInLimitDistance(3.01f), b);
    EXPECT_EQ(spawner().GetNearestEnemyArrInLimitDistance(4, 5.5f), (std::vector<BaseEnemy*>{b, c, a, nullptr}))
        << "inclusive";
    EXPECT_EQ(spawner().GetNearestEnemyArr(5), (std::vector<BaseEnemy*>{b, c, a, nullptr, nullptr}));

    // Limited random target: index j of the farthest in range, then a draw in [0, j).
    for (int i = 0; i < 50; ++i) EXPECT_EQ(spawner().GetRandomEnemyInLimitDistance(3.5f), b) << "two in range";
    c->distance = 4;
    spawner().OnSortEnemy();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(spawner().GetRandomEnemyInLimitDistance(3.5f), b) << "one in range";
    EXPECT_EQ(spawner().m_LitmitIndex, 0);
    EXPECT_EQ(spawner().GetRandomEnemyInLimitDistance(3.0f), nullptr);
    EXPECT_EQ(spawner().m_LitmitIndex, -1);
}

TEST_F(EnemiesControllerTest, HardRocksAreAppendedAsMetAndLaterEnemiesStillInsertPastThem) {
    Enemy* rock = Spawn(EnemyType::Bat, {1, 0});
    Enemy* far = Spawn(EnemyType::Bat, {4, 0});
    Enemy* near = Spawn(EnemyType::Bat, {2, 0});
    rock->SetHardRock();
    far->distance = 4;
    near->distance = 2;
    struct Case {
        float rockDistance;
        std::vector<BaseEnemy*> expected;
    } cases[] = {{9, {near, far, rock}}, {1, {rock, near, far}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rock at " << c.rockDistance);
        rock->distance = c.rockDistance;
        spawner().OnSortEnemy();
        EXPECT_EQ(spawner().sortEnemyList, c.expected);
    }
}

TEST_F(EnemiesControllerTest, SameSeedGivesTheSameField) {
    auto run = [&] {
        TearDown();
        Rng::Global().Seed(7);
        panel = nullptr;
        withEnemies = true;
        SetUp();
        RunSeconds(20);
        std::vector<Vec3> positions;
        for (Enemy* e : spawner().enemyPool) positions.push_back(e->gameObject()->Position());
        return std::make_pair(positions, panel->gameInfo.KilledNum);
    };
    const auto first = run();
    const auto second = run();
    ASSERT_GT(first.first.size(), 10u);
    EXPECT_EQ(first, second);
}
}  // namespace
