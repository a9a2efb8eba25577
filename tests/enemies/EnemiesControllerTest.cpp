/*
 * Pins down the enemy spawner: what each wave places, how the ring of 300 slots is filled and
 * reused, the timer that clears a flower wreath, the sorted list behind target queries, and
 * repeatability under a seed. Most tests drive the spawner by hand, either through
 * `UpdateLogic_Map0`, which decides on a second pass, or through `GenerateEnemies_Map0`, which
 * runs one pass. Others enable it and let frames run. `sortEnemyList` and the queries reading it
 * reflect the last `OnSortEnemy`, so tests that set distances sort again before asking.
 */
#include <algorithm>
#include <map>
#include <ostream>
#include <string>

#include "EnemyFixture.h"
#include "platform/Rng.h"
#include "weapons/BaseWeapon.h"

namespace {
class EnemiesControllerTest : public EnemyFixture {
protected:
    /// Emits wave n on a field holding `living` sorted enemies; returns what it placed by type.
    std::map<EnemyType, int> EmitWave(int n) {
        const auto before = spawner().AliveCountByType();
        // The update advances the counter before it places, so n - 1 yields wave n; a full
        // interval in `generateAcTime` makes that wave due at once.
        spawner().enemyWave = n - 1;
        spawner().generateAcTime = EnemiesController::GenerateInterval;
        spawner().UpdateLogic_Map0();
        const auto after = spawner().AliveCountByType();
        std::map<EnemyType, int> placed;
        // Types whose count did not change are left out, so a wave that places nothing compares
        // equal to an empty map.
        for (size_t t = 0; t < after.size(); ++t)
            if (after[t] != before[t]) placed[EnemyType(t)] = after[t] - before[t];
        return placed;
    }
};

TEST_F(EnemiesControllerTest, WavesAtBandEdgesAndSecondPassSkipsFirstPassOnlyEvents) {
    using E = EnemyType;
    // Totals over both passes. Wave 210 places 3 Bat in each pass, making 6, but its group of 20
    // Bats comes in the first alone; wave 300 doubles 7 Bat and 1 Bat_box to 14 and 2.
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
        // An empty field is below every band's threshold, so past wave 20 the second pass always
        // runs.
        spawner().ResetEnemies();
        EXPECT_EQ(EmitWave(c.wave), c.placed);
        // The bands set thresholds of their own, such as 1 at wave 200, yet after the update the
        // value reads 30 again. The band's number is therefore visible only when a pass is called
        // directly, as the next test does.
        EXPECT_EQ(spawner().sortEnemycount, 30);
        EXPECT_EQ(spawner().enemyWave, c.wave);
    }
}

/// What one pass of wave n places on an empty field, keyed "type" (Disperse), "type@F" (Focus) or
/// "type@W" (Wreath), and the band's threshold it sets.
struct PassResult {
    std::map<std::string, int> placed;
    int threshold = 0;
    bool operator==(const PassResult&) const = default;
};
// GoogleTest finds this operator by argument-dependent lookup, so it has to share the namespace of
// `PassResult`. A mismatch then reads like "threshold 8: Batx3 Bats@Fx20".
std::ostream& operator<<(std::ostream& os, const PassResult& r) {
    os << "threshold " << r.threshold << ":";
    for (const auto& [k, v] : r.placed) os << " " << k << "x" << v;
    return os;
}

TEST_F(EnemiesControllerTest, EveryBandOfTheScheduleInBothPasses) {
    // Runs one pass without the update around it: `is_focus` 0 is the first pass and 1 the second.
    // The reset empties the field, so the pool afterwards holds just what this pass placed.
    auto pass = [&](int n, bool first) {
        spawner().ResetEnemies();
        spawner().enemyWave = n;
        spawner().is_focus = first ? 0 : 1;
        spawner().GenerateEnemies_Map0();
        // Put back because the same spawner serves the following passes.
        spawner().is_focus = 0;
        PassResult r;
        // Read straight after the pass, while it still holds the band's own value.
        r.threshold = spawner().sortEnemycount;
        const auto& flowers = spawner().flowersList;
        for (Enemy* e : spawner().enemyPool) {
            if (!e->IsAlive()) continue;
            std::string key = EnumName(e->enemyInfo.EnemyType);
            // Membership of the wreath list is tested before the movement, so a wreath enemy is
            // keyed "@W" however it moves.
            if (std::find(flowers.begin(), flowers.end(), e) != flowers.end())
                key += "@W";
            else if (e->moveType == MoveType::Straight)
                key += "@F";
            ++r.placed[key];
        }
        return r;
    };
    using M = std::map<std::string, int>;
    // With `same` set, `second` is ignored. An empty `second` without it means that the second
    // pass places nothing, as at wave 1018.
    struct Case {
        int wave;
        int threshold;
        M first;
        M second;  // same as first when marked "="
        bool same = false;
    };
    const M kBats{{"Bats@F", 20}};
    // Waves are picked on both sides of band edges: 200 and 201 go from threshold 1 to 8, 300 and
    // 303 from 8 to 10. Thresholds do not simply rise with the waves: 1000 has 100 and 1003 has
    // 30, 2400 has 150 and 2496 has 100. A pass that places nothing still sets the threshold, as
    // at wave 201.
    std::vector<Case> cases = {
        {1, 1, {{"Bat", 5}}, {}, true},
        {2, 1, {}, {}, true},
        {3, 1, {{"Bat", 1}}, {}, true},
        {15, 1, {{"Bat", 2}}, {}, true},
        {100, 1, {{"Bat", 1}}, {}, true},
        {101, 1, {}, {}, true},
        {102, 1, {{"Zombie_1", 1}, {"Zombie_2", 1}, {"Bat", 1}}, {}, true},
        {198, 1, {{"Zombie_1", 1}, {"Zombie_2", 1}, {"Bat", 1}}, {}, true},
        {199, 1, {}, {}, true},
        {200, 1, {{"Zombie_1", 1}, {"Zombie_2", 1}}, {}, true},
        {201, 8, {}, {}, true},
        {205, 8, {{"Bat", 3}}, {}, true},
        {210, 8, {{"Bat", 3}, {"Bats@F", 20}}, {{"Bat", 3}}},
        {255, 8, {{"Bat", 3}, {"Bats@F", 20}}, {{"Bat", 3}}},
        {260, 8, {{"Bat", 3}}, {}, true},
        {265, 8, {}, {}, true},
        {270, 8, {{"Bat", 5}}, {}, true},
        {300, 8, {{"Bat", 7}, {"Bat_box", 1}}, {}, true},
        {303, 10, {{"skeleton_1", 2}}, {}, true},
        {400, 10, {{"skeleton_1", 6}, {"Bat_box", 1}}, {}, true},
        {403, 20, {{"skeleton_1", 2}, {"ghost_1", 1}}, {}, true},
        {448, 20, {{"skeleton_1", 2}, {"ghost_1", 1}}, {}, true},
        {449, 20, {}, {}, true},
        {451, 20, {{"ghost_1", 2}, {"skeleton_1", 1}}, {}, true},
        {500, 20, {{"ghost_1", 6}}, {}, true},
        {501, 30, {}, {}, true},
        {508, 30, {{"mantis_box", 2}, {"Hulk", 1}}, {}, true},
        {510, 30, {{"flowers@W", 80}, {"Hulk", 1}}, {{"Hulk", 1}}},
        {600, 30, {}, {}, true},
        {601, 30, {{"Zombie_2", 1}}, {}, true},
        {660, 30, {{"white_hulk", 2}, {"Zombie_1", 1}, {"Zombie_2", 1}}, {}, true},
        {700, 30, {{"white_hulk", 1}, {"Zombie_1", 2}, {"Zombie_2", 1}}, {}, true},
        {701, 50, {}, {}, true},
        {715, 50, kBats, {}, true},
        {760, 50, {{"Bat", 2}, {"white_hulk", 1}, {"Bats@F", 20}}, {}, true},
        {775, 50, {}, {}, true},
        {800, 50, {{"mantis_box", 1}}, {}, true},
        {802, 50, {{"Gargouille", 2}, {"Zombie_1", 2}, {"Zombie_2", 2}}, {}, true},
        {901, 100, {}, {}, true},
        {910, 100, {{"Gargouille", 7}}, {}, true},
        {1000, 100, {{"Gargouille", 3}}, {}, true},
        {1003, 30, {{"Hulk", 2}, {"white_hulk", 2}}, {}, true},
        {1018, 30, {{"bigmantis_box", 2}, {"flowers@W", 80}}, {}},
        {1099, 30, {{"Hulk", 2}, {"white_hulk", 2}}, {}, true},
        {1118, 50, kBats, {}},
        {1136, 50, {{"skeleton_1", 25}, {"Bats@F", 20}}, {{"skeleton_1", 25}}},
        {1200, 50, {{"skeleton_1", 25}}, {}, true},
        {1218, 50, kBats, {}},
        {1236, 50, {{"ghost_1", 15}, {"Halfhuman", 10}, {"Bats@F", 20}}, {{"ghost_1", 15}, {"Halfhuman", 10}}},
        {1300, 50, {{"bigmantis_box", 1}}, {}},
        {1350, 50, {{"ghost_1", 3}, {"Halfhuman", 3}}, {}, true},
        {1351, 50, {{"ghost_1", 5}, {"Halfhuman", 5}}, {}, true},
        {1404, 50, {{"Gargouille", 12}, {"Halfhuman", 2}}, {}, true},
        {1412, 50, {{"Gargouille", 12}, {"Halfhuman", 17}}, {}, true},
        {1508, 50, {{"Hulk", 11}, {"Halfhuman", 11}, {"Gargouille", 11}}, {}, true},
        {1520, 50, {{"Hulk", 1}, {"Halfhuman", 1}, {"Gargouille", 1}, {"flowers@W", 50}},
         {{"Hulk", 1}, {"Halfhuman", 1}, {"Gargouille", 1}}},
        {1600, 50, {{"Big_Halfhuman", 2}}, {}},
        {1601, 50, {{"white_hulk", 2}, {"Halfhuman", 3}}, {}, true},
        {1603, 50, {{"white_hulk", 10}, {"Halfhuman", 11}}, {}, true},
        {1700, 50, {{"Bat_box", 1}}, {}, true},
        {1701, 50, {{"mummy", 2}}, {}, true},
        {1702, 50, {{"mummy", 7}}, {}, true},
        {1812, 100, {{"white_hulk", 13}, {"mummy", 5}}, {}, true},
        {1912, 100, {{"mummy", 11}, {"white_hulk", 13}}, {}, true},
        {2000, 100, {{"mummy", 11}, {"white_hulk", 3}, {"big_mummy", 1}}, {{"mummy", 11}, {"white_hulk", 3}}},
        {2016, 100, {{"white_hulk", 2}, {"Gargouille", 15}, {"Gargouille@F", 20}},
         {{"white_hulk", 2}, {"Gargouille", 15}}},
        {2020, 100, {{"white_hulk", 2}, {"Gargouille", 15}, {"flowers@W", 80}},
         {{"white_hulk", 2}, {"Gargouille", 15}}},
        {2021, 100, {{"white_hulk", 2}, {"Hulk", 15}}, {}, true},
        {2100, 100, {{"big_mummy", 2}}, {}},
        {2104, 100, {{"flower", 20}}, {}, true},
        {2203, 100, {{"mummy", 20}}, {}, true},
        {2300, 100, {{"whiteBat_box", 1}}, {}},
        {2302, 150, {}, {}, true},
        {2312, 150, {{"mummy", 15}, {"flower", 15}}, {}, true},
        {2400, 150, {{"flower", 15}}, {}, true},
        {2496, 100, {{"mummy", 20}, {"flower", 15}}, {}, true},
        {2500, 100, {}, {}, true},
        {2502, 30, {{"purple_flower", 10}, {"flower", 10}}, {}, true},
        {2600, 30, {{"purple_flower", 10}, {"flower", 10}, {"whiteBat_box", 1}}, {}, true},
        {2602, 30, {{"purple_flower", 10}, {"Elite_Bat", 10}}, {}, true},
        {2702, 30, {{"mummy", 10}, {"purple_flower", 10}, {"Elite_Bat", 10}}, {}, true},
        {2801, 30, {}, {}, true},
        {2802, 30, {{"whiteBat", 15}, {"Elite_Bat", 15}}, {}, true},
        {3000, 30, {{"whiteBat", 20}}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        EXPECT_EQ(pass(c.wave, true), (PassResult{c.first, c.threshold})) << "first pass";
        EXPECT_EQ(pass(c.wave, false), (PassResult{c.same ? c.first : c.second, c.threshold})) << "second pass";
    }
}

TEST_F(EnemiesControllerTest, NoSecondPassWhenTheFieldHoldsTheBandsThreshold) {
    spawner().GenerateEnemy(EnemyType::Bat, 30, GenerateType::Disperse);
    // The spawner is not enabled here, so the living enemies are put into the sorted list by hand
    // before the wave is emitted.
    spawner().OnSortEnemy();
    ASSERT_EQ(spawner().sortEnemyList.size(), 30u);
    // One Hulk comes from the first pass; on an empty field the same wave gives two.
    EXPECT_EQ(EmitWave(510)[EnemyType::Hulk], 1) << "30 living is not below the threshold 30";
    EXPECT_FLOAT_EQ(spawner().Destroy_Flowers_Time_Config, 15);
    EXPECT_EQ(spawner().flowersList.size(), 80u);
}

TEST_F(EnemiesControllerTest, FlowerTimerKillsTheWreathAndLaterWreathsStay) {
    // Wave 510 places the wreath and also sets its 15 s timer.
    EmitWave(510);
    ASSERT_EQ(Alive(EnemyType::flowers), 80);
    // Taken before the frames run. The check below is "at least 80" because other enemies may die
    // in the same 15 seconds.
    const int killed = panel->gameInfo.KilledNum;
    player().SetInvincibleTime(1000);  // the field fills up meanwhile
    spawner().SetEnabled(true);
    RunSeconds(15.1f);
    EXPECT_EQ(Alive(EnemyType::flowers), 0);
    EXPECT_GE(panel->gameInfo.KilledNum - killed, 80) << "the timer's flowers count as kills";
    EXPECT_TRUE(spawner().flowersList.empty());
    spawner().SetEnabled(false);
    // Generated directly and not by a wave, so nothing starts the timer anew; 16 s is longer than
    // its 15.
    spawner().GenerateEnemy(EnemyType::flowers, 10, GenerateType::Wreath);
    spawner().SetEnabled(true);
    RunSeconds(16);
    EXPECT_EQ(spawner().flowersList.size(), 10u) << "an expired timer leaves later wreaths alone";
}

TEST_F(EnemiesControllerTest, FlowerTimerSparesFlowersAlreadyDeadAndSlotsReusedSince) {
    // The check at the end wants an exact number of kills, which hits from the player's weapons
    // would upset.
    for (BaseWeapon* w : *stats().EnabledInitiativeWeaponList) w->weaponInfo.Level = 0;
    EmitWave(510);
    ASSERT_EQ(spawner().flowersList.size(), 80u);
    Enemy* culled = spawner().flowersList[3];
    Enemy* killed = spawner().flowersList[4];
    // Frees the slot while the wreath list may still be holding a pointer to it; this is the case
    // the timer has to tell apart.
    culled->Died();
    size_t slot = 0;
    while (spawner().enemyPool[slot] != culled) ++slot;
    // Points the ring at the freed slot, so that the Hulk takes over the very object that was a
    // flower. The assertion after it makes sure of that.
    spawner().enemyPoolIndex = int(slot);
    spawner().GenerateEnemy(EnemyType::Hulk, 1, GenerateType::Disperse);
    ASSERT_EQ(culled->enemyInfo.EnemyType, EnemyType::Hulk);
    culled->gameObject()->SetPosition(Vec3{3, 0, 0});
    // Damage equal to its whole health leaves this flower Dying, not yet gone. Its kill is counted
    // before `kills` is read, so the timer must not count it again.
    killed->Damaged(killed->enemyInfo.HP, killed->gameObject()->Position());
    ASSERT_EQ(killed->enemyInfo.EnemyState, EnemyState::Dying);
    const int kills = panel->gameInfo.KilledNum;

    // Just 0.001 s short of the limit, so one frame of about 0.017 s sets the timer off.
    spawner().Destroy_Flowers_time = 15 - 0.001f;
    spawner().SetEnabled(true);
    RunFrames(1);
    // 80 flowers less the culled one and the dying one.
    EXPECT_EQ(panel->gameInfo.KilledNum - kills, 78) << "each standing flower once, nothing else";
    EXPECT_TRUE(culled->IsAlive()) << "the enemy now in the culled flower's slot stays";
    EXPECT_EQ(Alive(EnemyType::flowers), 0);
}

TEST_F(EnemiesControllerTest, FullRingWarnsAfterVisitingEverySlotAndPlacesNothing) {
    spawner().GenerateEnemy(EnemyType::Bat, 300, GenerateType::Disperse);
    ASSERT_EQ(spawner().AliveCount(), 300);
    // The limit of one warning a second goes by unscaled time, so the test moves that clock by
    // hand.
    Time::unscaledTime += 1.1;  // clear of the warning the filling itself gave
    Log::ClearHistory();
    // An arbitrary start in the middle: a search that finds no free slot must go once round the
    // ring and leave the index where it was.
    spawner().enemyPoolIndex = 137;
    spawner().GenerateEnemy(EnemyType::Zombie_1, 3, GenerateType::Disperse);
    EXPECT_TRUE(Log::HistoryContains("怪兽池已满"));
    // A long run meets a full ring on most waves: one line a second, with the count.
    for (int i = 0; i < 5; ++i) spawner().GenerateEnemy(EnemyType::Zombie_1, 1, GenerateType::Disperse);
    Time::unscaledTime += 1.1;
    // The five calls above fell within the quiet second; with this one they make the ×6. The
    // earlier call for three enemies warned once and is not in that count.
    spawner().GenerateEnemy(EnemyType::Zombie_1, 1, GenerateType::Disperse);
    int lines = 0;
    // The comparison adds 1 for each matching line. Two are expected: the first warning and the
    // summed one.
    for (const auto& l : Log::History()) lines += l.text.find("怪兽池已满") != std::string::npos;
    EXPECT_EQ(lines, 2);
    EXPECT_TRUE(Log::HistoryContains("怪兽池已满 ×6"));
    EXPECT_EQ(spawner().enemyPoolIndex, 137);
    EXPECT_EQ(Alive(EnemyType::Zombie_1), 0);
    // A freed slot is found wherever it is.
    spawner().enemyPool[12]->Died();
    // From index 137 the search has to pass slot 299 and wrap to reach slot 12.
    spawner().GenerateEnemy(EnemyType::Zombie_1, 1, GenerateType::Disperse);
    EXPECT_EQ(Alive(EnemyType::Zombie_1), 1);
    EXPECT_EQ(spawner().enemyPool[12]->enemyInfo.EnemyType, EnemyType::Zombie_1);
    // Emptied on its own, the ring refills from its first slot.
    spawner().DestroyEnemies();
    // The pool itself has been emptied, so its size counts the new enemies alone.
    spawner().GenerateEnemy(EnemyType::Zombie_2, 2, GenerateType::Disperse);
    EXPECT_EQ(spawner().enemyPool.size(), 2u);
    EXPECT_EQ(Alive(EnemyType::Zombie_2), 2);
}

TEST_F(EnemiesControllerTest, LongFrameEmitsOneWaveAndGameTime1800StopsTheSchedule) {
    spawner().SetEnabled(true);
    // One frame of 2 s holds more than three intervals of 0.6 s, but a frame emits one wave at
    // most. The rest is kept: 2.0 - 0.6 = 1.4.
    RunFrames(1, 2.0f);
    EXPECT_EQ(spawner().enemyWave, 1);
    EXPECT_NEAR(spawner().generateAcTime, 1.4f, 1e-4f);
    EXPECT_NEAR(panel->gameInfo.Gametime, 2.0f, 1e-4f);

    // The first frame already takes the clock past 1800. Although `generateAcTime` has several
    // waves due, none may come, so the time has to advance before the schedule is looked at.
    panel->gameInfo.Gametime = 1799.99f;
    spawner().generateAcTime = 3;
    const int wave = spawner().enemyWave;
    RunFrames(2);
    EXPECT_EQ(spawner().enemyWave, wave);
}

TEST_F(EnemiesControllerTest, DebugButtonsSkipAheadByWholeWaves) {
    // Pointers to member functions let one loop press both buttons. The waves follow from the
    // interval: 60 / 0.6 = 100 and 1800 / 0.6 = 3000.
    struct Case {
        void (EnemiesController::*press)();
        float seconds;
        int waves;
    } cases[] = {{&EnemiesController::DebugAddTime, 60, 100}, {&EnemiesController::DebugAddTime_ToBoss, 1800, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waves);
        spawner().ResetEnemies();
        // Starting from 7 shows that the waves are added to the counter and do not replace it.
        spawner().enemyWave = 7;
        (spawner().*c.press)();
        EXPECT_EQ(spawner().enemyWave, 7 + c.waves);
        EXPECT_FLOAT_EQ(panel->gameInfo.Gametime, c.seconds);
    }
}

TEST_F(EnemiesControllerTest, FirstWaveComesAtSixTenthsOfASecond) {
    spawner().SetEnabled(true);
    // 35 frames are 0.583 s and 37 are 0.617 s. Frame 36 falls on 0.6 itself, where rounding could
    // decide, so it is stepped over.
    RunFrames(35);
    EXPECT_EQ(spawner().enemyWave, 0);
    RunFrames(2);
    EXPECT_EQ(spawner().enemyWave, 1);
    // Five and not ten: the field is empty, but up to wave 20 there is no second pass.
    EXPECT_EQ(Alive(EnemyType::Bat), 5);
}

TEST_F(EnemiesControllerTest, TargetQueriesKeepTheirStrictAndInclusiveLimits) {
    Enemy* a = Spawn(EnemyType::Bat, {5.5f, 0});
    Enemy* b = Spawn(EnemyType::Bat, {3, 0});
    Enemy* c = Spawn(EnemyType::Bat, {-3, 0});  // as near as b: after it in child order
    // Distances are written by hand so that the limits can be met exactly; sorting goes by this
    // field.
    a->distance = 5.5f;
    b->distance = 3;
    c->distance = 3;
    spawner().OnSortEnemy();
    // b and c tie at 3, and the one met first stays first.
    ASSERT_EQ(spawner().sortEnemyList, (std::vector<BaseEnemy*>{b, c, a}));

    EXPECT_EQ(spawner().GetNearestEnemyInLimitDistance(3.0f), nullptr) << "strictly nearer";
    EXPECT_EQ(spawner().GetNearestEnemyInLimitDistance(3.01f), b);
    // Asking for four with three in range keeps the length asked for and fills up with null. The
    // enemy at exactly 5.5 is included, unlike in the single query above.
    EXPECT_EQ(spawner().GetNearestEnemyArrInLimitDistance(4, 5.5f), (std::vector<BaseEnemy*>{b, c, a, nullptr}))
        << "inclusive";
    EXPECT_EQ(spawner().GetNearestEnemyArr(5), (std::vector<BaseEnemy*>{b, c, a, nullptr, nullptr}));

    // Limited random target: index j of the farthest in range, then a draw in [0, j).
    for (int i = 0; i < 50; ++i) EXPECT_EQ(spawner().GetRandomEnemyInLimitDistance(3.5f), b) << "two in range";
    // With b and c both at 3, j is 1 and a draw in [0, 1) can give just index 0, so c is never
    // picked. With c at 4, j is 0, the range is empty, and b must still come back.
    c->distance = 4;
    spawner().OnSortEnemy();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(spawner().GetRandomEnemyInLimitDistance(3.5f), b) << "one in range";
    EXPECT_EQ(spawner().m_LitmitIndex, 0);
    // Nothing is strictly nearer than 3, so the result is null and the index becomes -1, distinct
    // from the 0 of a single enemy in range.
    EXPECT_EQ(spawner().GetRandomEnemyInLimitDistance(3.0f), nullptr);
    EXPECT_EQ(spawner().m_LitmitIndex, -1);
}

TEST_F(EnemiesControllerTest, HardRocksAreAppendedAsMetAndLaterEnemiesStillInsertPastThem) {
    // Spawned first and so met first, when the list is still empty; its place in the result then
    // depends on where the later two are inserted.
    Enemy* rock = Spawn(EnemyType::Bat, {1, 0});
    Enemy* far = Spawn(EnemyType::Bat, {4, 0});
    Enemy* near = Spawn(EnemyType::Bat, {2, 0});
    rock->SetHardRock();
    far->distance = 4;
    near->distance = 2;
    struct Case {
        float rockDistance;
        // At 9 the rock is the farthest and both others have to go in before it; at 1 they stay
        // behind it.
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
    // GoogleTest has already called `SetUp`, so each run begins by tearing down what stands; the
    // fixture built last is left for the framework's own `TearDown`.
    auto run = [&] {
        TearDown();
        // Seeded before `SetUp`, so that draws made while the field is being built repeat too.
        Rng::Global().Seed(7);
        // The old panel went with the teardown, so the pointer is cleared before `SetUp` builds a
        // new one.
        panel = nullptr;
        withEnemies = true;
        SetUp();
        RunSeconds(20);
        std::vector<Vec3> positions;
        // Positions are collected in pool order, dead slots included, so the order in which slots
        // were used has to match as well.
        for (Enemy* e : spawner().enemyPool) positions.push_back(e->gameObject()->Position());
        return std::make_pair(positions, panel->gameInfo.KilledNum);
    };
    const auto first = run();
    const auto second = run();
    // Guards against two nearly empty fields passing as equal.
    ASSERT_GT(first.first.size(), 10u);
    EXPECT_EQ(first, second);
}
}  // namespace
