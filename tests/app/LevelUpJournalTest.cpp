/*
 * Plays a seeded run in one game process, kills it, and resumes it in a second process on the same
 * data folder. The first script dumps its state before the re-roll, banish and lock and again at
 * the next level-up, so the two dumps show each count falling by one, and the second is what the
 * resumed process must match.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"

namespace fs = std::filesystem;

namespace {
// Output of 5000 characters prints from 3000 on; shorter output prints whole, since the unsigned
// subtraction would wrap there and make substr throw.
std::string Tail(const GameProcess& p) { return p.output.substr(p.output.size() > 2000 ? p.output.size() - 2000 : 0); }
}  // namespace

// A run whose level-ups used a re-roll, a banish and a lock is killed with the next level-up on
// show: the resumed run has the same counts, the same banished weapon and the same (kept) offer.
TEST(LevelUpJournal, ActionsReplayToTheSameCountsAndPools) {
    const fs::path data = GameProcess::TempDir("levelup-journal") / "data";
    const std::string pick = "wait-until /levelup/armed == true within 10\n";
    GameProcess killed = GameProcess::Run(
        "--seed 5",
        "wait 2\nclick StartUI/startBtn\nwait 2.5\nkey U\n" + pick +
            "click LevelUpUI/optionsParent/option0\nwait 1\nkey U\n" + pick +
            "state\nclick LevelUpUI/rerollBtn\nclick LevelUpUI/optionsParent/option1/banishBtn\nclick LevelUpUI/lockBtn\n"
            "click LevelUpUI/optionsParent/option0\nwait 1\nkey U\n" + pick + "wait 2.5\nstate\nkill-now\n",
        data);
    ASSERT_EQ(killed.code, 0) << Tail(killed);
    const auto before = killed.States();
    ASSERT_EQ(before.size(), 2u);
    const auto& start = before[0]["levelup"]["counts"];
    const auto& was = before[1]["levelup"];
    ASSERT_TRUE(was.is_object()) << Tail(killed);
    EXPECT_EQ(was["counts"]["reroll"].get<int>(), start["reroll"].get<int>() - 1);
    EXPECT_EQ(was["counts"]["banish"].get<int>(), start["banish"].get<int>() - 1);
    EXPECT_EQ(was["counts"]["lock"].get<int>(), start["lock"].get<int>() - 1);
    EXPECT_EQ(was["banished"].size(), 1u);

    // No seed is passed here, so the same cards have to come back from the journal in the data
    // folder.
    GameProcess resumed = GameProcess::Run("", "wait 2\nclick StartUI/resumeBtn\nframes 1\nstate\n", data);
    ASSERT_EQ(resumed.code, 0) << Tail(resumed);
    const auto after = resumed.States();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(after[0]["journal"]["recording"].get<bool>()) << Tail(resumed);
    const auto& now = after[0]["levelup"];
    EXPECT_EQ(now["counts"], was["counts"]);
    EXPECT_EQ(now["banished"], was["banished"]);
    EXPECT_EQ(now["options"], was["options"]);
    fs::remove_all(data.parent_path());
}
