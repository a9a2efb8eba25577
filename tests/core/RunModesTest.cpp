/*
 * Tests the run modes: the difficulty tiers, how winning opens them, the choice from the command
 * line, and the daily challenge. Chosen holds what was asked for; Begin turns it into Current and
 * may change the player's role, and End gives that role back. Progress lives in LocalData, so some
 * tests also pass it through its JSON form. The fixture reads only the mode table, not the whole
 * game content.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Clock.h"
#include "core/DataManager.h"
#include "core/LocalData.h"
#include "core/RunModes.h"
#include "platform/Archive.h"

namespace {
class RunModesTest : public testing::Test {
protected:
    void SetUp() override {
        DataManager::ResetForTests();
        ASSERT_TRUE(Archive::Open(std::string(VERDANT_SOURCE_DIR) + "/assets"));
        ASSERT_TRUE(RunModes::ReadModeConfigJson().Ok());
    }
    void TearDown() override { DataManager::ResetForTests(); }
};

TEST_F(RunModesTest, TheShippedTableRisesFromTheUnchangedGameAtTierZero) {
    const ModeRules& r = RunModes::Rules();
    // Tiers run from 0 to kMaxTier inclusive, hence one row more than the highest number.
    ASSERT_EQ(r.tiers.size(), size_t(RunModes::kMaxTier + 1));
    const TierRow& zero = r.tiers[0];
    // A factor of 1 leaves the normal game unchanged, and 1.0 is stored exactly, so comparing for
    // equality is fine.
    for (float f : {zero.m_hp, zero.m_atk, zero.m_speed, zero.m_spawn, zero.m_gold}) EXPECT_EQ(f, 1.0f);
    for (size_t t = 1; t < r.tiers.size(); ++t) {
        SCOPED_TRACE(t);
        const TierRow &a = r.tiers[t - 1], &b = r.tiers[t];
        // Strictly greater: two neighbouring tiers with an equal factor fail as well.
        EXPECT_GT(b.m_hp, a.m_hp);
        EXPECT_GT(b.m_atk, a.m_atk);
        EXPECT_GT(b.m_speed, a.m_speed);
        EXPECT_GT(b.m_spawn, a.m_spawn);
        EXPECT_GT(b.m_gold, a.m_gold);
    }
}

TEST_F(RunModesTest, AWinAtTheHighestOpenTierOpensTheNextAndNothingElseDoes) {
    LocalData d;
    struct Case {
        int playedTier;
        bool won;
        int openBefore, openAfter;
    } cases[] = {
        {0, true, 0, 1},
        {0, false, 0, 0},   // a loss opens nothing
        {1, true, 3, 3},    // a win below the ladder's top opens nothing new
        {3, true, 3, 4},
        {10, true, 10, 10}, // nothing above the last tier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tier " << c.playedTier << (c.won ? " won" : " lost"));
        d.tierOpen = c.openBefore;
        RunModes::Current().tier = c.playedTier;
        // The result says whether this run opened a tier. A win at tier 3 with 3 open gives 4 and
        // true, while a win at tier 1 with 3 open changes nothing and gives false. Tier 10 is the
        // last, so winning it also gives false.
        EXPECT_EQ(RunModes::OnRunPaid(d, c.won), c.openAfter != c.openBefore);
        EXPECT_EQ(d.tierOpen, c.openAfter);
        EXPECT_EQ(LocalDataFromJson(LocalDataToJson(d)).tierOpen, c.openAfter) << "kept in the saved record";
    }
}

TEST_F(RunModesTest, TheCommandLineRefusesATierNotYetOpen) {
    LocalData d;
    d.tierOpen = 2;
    const std::string saved = LocalDataToJson(d).dump();
    std::string why;
    // The saved record has tiers up to 2 open, so 2 is accepted and 3 below is refused with a
    // reason.
    EXPECT_TRUE(RunModes::ChooseFromOptions("short", 2, saved, &why));
    EXPECT_EQ(RunModes::Chosen().mode, "short");
    EXPECT_EQ(RunModes::Chosen().tier, 2);
    EXPECT_FALSE(RunModes::ChooseFromOptions("", 3, saved, &why));
    EXPECT_NE(why.find("not open"), std::string::npos) << why;
    EXPECT_FALSE(RunModes::ChooseFromOptions("", 1, std::nullopt, &why)) << "a fresh install has tier 0 only";
    // An unreadable save doesn't block the start, since tier 0 needs no progress.
    EXPECT_TRUE(RunModes::ChooseFromOptions("", 0, std::string("not json"), &why));
}

TEST_F(RunModesTest, TheDailyChallengeIsTheSameForADateAndChangesWithTheDate) {
    const LocalDateTime day{2027, 3, 14, 9, 5, 0};
    const LocalDateTime evening{2027, 3, 14, 23, 59, 59};
    // The second argument is the number of roles to draw from, so with 10 the role lies between 0
    // and 9.
    const DailyChallenge a = RunModes::DailyFor(day, 10), b = RunModes::DailyFor(evening, 10);
    EXPECT_EQ(a.date, "2027-03-14");
    EXPECT_EQ(a.seed, b.seed) << "any hour of the day";
    EXPECT_EQ(a.role, b.role);
    EXPECT_EQ(a.tier, b.tier);
    EXPECT_NE(RunModes::DailyFor({2027, 3, 15}, 10).seed, a.seed);
    // Same day and month, another year: the year has to take part in the seed as well.
    EXPECT_NE(RunModes::DailyFor({2028, 3, 14}, 10).seed, a.seed);

    // Over a month every draw stays in range and the roles and tiers vary.
    std::set<uint64_t> seeds;
    std::set<int> roles, tiers;
    for (int d = 1; d <= 31; ++d) {
        const DailyChallenge c = RunModes::DailyFor({2027, 1, d}, 10);
        seeds.insert(c.seed);
        roles.insert(c.role);
        tiers.insert(c.tier);
        EXPECT_GE(c.role, 0);
        EXPECT_LT(c.role, 10);
        EXPECT_GE(c.tier, 0);
        EXPECT_LE(c.tier, RunModes::Rules().dailyTierMax);
    }
    EXPECT_EQ(seeds.size(), 31u);
    // The draws depend only on the date, so these loose lower limits give the same result on every
    // run.
    EXPECT_GT(roles.size(), 4u);
    EXPECT_GT(tiers.size(), 2u);
}

TEST_F(RunModesTest, ADailyRunPlaysTheDaysRoleAndGivesThePlayersBack) {
    LocalData d;
    d.roleid = 4;
    RunModes::Chosen().mode = "daily";
    const LocalDateTime day{2027, 3, 14};
    // Begin puts the day's role in place of the player's own 4 and keeps the 4 in roleBeforeDaily,
    // where -1 means that nothing is being kept.
    RunModes::Begin(d, day, 10);
    const DailyChallenge c = RunModes::DailyFor(day, 10);
    EXPECT_EQ(RunModes::Current().daily.seed, c.seed);
    EXPECT_EQ(RunModes::Current().tier, c.tier);
    EXPECT_EQ(d.roleid, c.role);
    EXPECT_EQ(d.roleBeforeDaily, 4);
    RunModes::End(d);
    EXPECT_EQ(d.roleid, 4);
    EXPECT_EQ(d.roleBeforeDaily, -1);
    // A run killed mid-way leaves the stand-in: the next run of another mode undoes it first.
    RunModes::Begin(d, day, 10);
    RunModes::Chosen().mode = "normal";
    // No End came before this call, so roleid still holds the day's role. Begin has to restore the
    // 4 first, even though the new mode is not a daily run.
    RunModes::Begin(d, day, 10);
    EXPECT_EQ(d.roleid, 4);
    // An empty date shows that the earlier challenge is gone from the current run.
    EXPECT_TRUE(RunModes::Current().daily.date.empty());
}
}  // namespace
