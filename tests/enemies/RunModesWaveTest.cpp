/*
 * Checks how the run's tier and mode change the enemy waves: counts and stats by tier, a doubled
 * pace in the short run, and looping waves with growing factors in the endless run. Tests set
 * RunModes::Current() first, then either force waves by hand through UpdateLogic_Map0 or enable
 * the spawner and let frames run. The spawner's clock, wave number and pool carry over between
 * stages, so ResetEnemies comes before each new run.
 */
#include <cmath>
#include <map>

#include "EnemyFixture.h"
#include "core/RunModes.h"
#include "platform/Rng.h"

namespace {
class RunModesWave : public EnemyFixture {
protected:
    /// Bats placed by waves 1..last in a row (no frame runs between them, so none moves or dies).
    int BatsUpTo(int last) {
        spawner().ResetEnemies();
        for (int n = 1; n <= last; ++n) {
            // Filling the timer to a whole interval makes the next update send a wave at once, so
            // `last` passes give `last` waves without any game time.
            spawner().generateAcTime = EnemiesController::GenerateInterval;
            spawner().UpdateLogic_Map0();
        }
        return Alive(EnemyType::Bat);
    }
    static const EnemyConfig& Config(EnemyType t) { return GameConfig::EnemyConfig[size_t(t)]; }
};

// The same seeded first minutes at tier 0 and tier 5: tier 5 sends its spawn factor's share more
// bats (fractions carried from group to group) and each is tougher, harder-hitting and faster.
TEST_F(RunModesWave, TheTierTableScalesASeededWave) {
    const TierRow& five = RunModes::Rules().tiers.at(5);
    int bats[2] = {};
    Enemy* first[2] = {};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "tier 0" : "tier 5");
        RunModes::Current().tier = i == 0 ? 0 : 5;
        // The same seed for both tiers leaves the tier as the difference between the two counts.
        Rng::Global().Seed(11);
        bats[i] = BatsUpTo(100);
        spawner().ResetEnemies();
        // Starts again at wave 1, whose five bats give a small exact count and a first enemy to
        // compare with the config row.
        spawner().enemyWave = 0;
        spawner().generateAcTime = EnemiesController::GenerateInterval;
        spawner().UpdateLogic_Map0();
        first[i] = spawner().enemyPool.at(0);
        // The 1e-4 keeps a product that lands just under a whole number from losing a bat: 6.99999
        // counts as 7, not 6.
        EXPECT_EQ(Alive(EnemyType::Bat), i == 0 ? 5 : int(std::floor(5 * five.m_spawn + 1e-4)));
    }
    // Over 100 waves that is 5 + 33 + 20 = 58 before the doubling, so the true count must be
    // higher.
    EXPECT_GT(bats[0], 58) << "wave 1's five, one for every third and every fifth wave, twice past wave 20";
    ASSERT_LT(bats[1], 300) << "the ring must not cut the count short";
    // Carrying fractions between groups keeps the total within one bat of the exact product;
    // rounding each group down would fall far behind.
    EXPECT_NEAR(bats[1], bats[0] * five.m_spawn, 1);
    const EnemyConfig& bat = Config(EnemyType::Bat);
    EXPECT_EQ(first[1]->enemyInfo.MaxHP, int(std::lround(bat.m_maxHP * five.m_hp)));
    EXPECT_FLOAT_EQ(first[1]->enemyInfo.ATK, bat.m_ATK * five.m_atk);
    EXPECT_FLOAT_EQ(first[1]->enemyInfo.Speed, bat.m_speed * five.m_speed);
}

TEST_F(RunModesWave, TheShortRunPlaysTheScheduleTwiceAsFastAndMeetsTheBossAt15Minutes) {
    RunModes::Current().mode = "short";
    spawner().ResetEnemies();
    spawner().SetEnabled(true);
    RunSeconds(30);
    EXPECT_NEAR(spawner().enemyWave, 100, 1) << "a wave every 0.3 s";
    // Jumps the clock to half a second before 900. The first run ends near 899.9 and the second
    // near 900.1, either side of the boss time.
    spawner().GameTime() = 899.5f;
    RunSeconds(0.4f);
    EXPECT_FALSE(spawner().isCallBoss);
    RunSeconds(0.2f);
    EXPECT_TRUE(spawner().isCallBoss) << "at 15:00";
    EXPECT_TRUE(Dx_Config::isBossLevel);

    // A standard run at the same clock is still in its waves.
    RunModes::Current().mode = "normal";
    // The short run left isCallBoss set, so the reset has to clear it for the last check to hold.
    spawner().ResetEnemies();
    spawner().GameTime() = 899.5f;
    RunSeconds(1);
    EXPECT_FALSE(spawner().isCallBoss);
}

TEST_F(RunModesWave, PastTheScheduleTheEndlessRunLoopsItsLastWavesAndGrowsEachMinute) {
    const ModeRules& r = RunModes::Rules();
    // Waves up to 3000 map to themselves. After that the loop has endlessLoopTo - endlessLoopFrom
    // + 1 waves: 3001 is its first, 3000 plus that length its last, and one more wraps to the
    // first again.
    EXPECT_EQ(EnemiesController::ScheduleWave(3000), 3000);
    EXPECT_EQ(EnemiesController::ScheduleWave(3001), r.endlessLoopFrom);
    EXPECT_EQ(EnemiesController::ScheduleWave(3000 + (r.endlessLoopTo - r.endlessLoopFrom + 1)), r.endlessLoopTo);
    EXPECT_EQ(EnemiesController::ScheduleWave(3001 + (r.endlessLoopTo - r.endlessLoopFrom + 1)), r.endlessLoopFrom);

    RunModes::Current().mode = "endless";
    struct Case {
        float time;
        int minutes;  // whole minutes past the boss time
    } cases[] = {{1700, 0}, {1800, 0}, {1859, 0}, {1860, 1}, {2400, 10}};
    // Growth steps by whole minutes past 1800 seconds: 1859 is 59 seconds over and counts 0, 1860
    // counts 1, and 2400 is 600 over and counts 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_FLOAT_EQ(RunModes::HpFactor(c.time), 1 + r.endlessHpPerMinute * float(c.minutes));
        EXPECT_FLOAT_EQ(RunModes::AtkFactor(c.time), 1 + r.endlessAtkPerMinute * float(c.minutes));
    }
    // A time this large would outgrow any sensible speed, so the result has to be the cap itself.
    EXPECT_FLOAT_EQ(RunModes::SpeedFactor(1e6f), r.endlessSpeedCap);
    RunModes::Current().mode = "normal";
    EXPECT_FLOAT_EQ(RunModes::HpFactor(2400), 1) << "only an endless run grows";
}
}  // namespace
