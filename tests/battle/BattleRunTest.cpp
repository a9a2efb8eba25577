/*
 * Plays the game as a separate process, driven by a small script of waits, clicks and expectations
 * on values in the game's state. The seed is fixed in both tests. The exit code decides the
 * result, and the process output is attached to a failure to show what went wrong.
 */
#include <gtest/gtest.h>

#include "GameProcess.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
using RunOutcome = GameProcess;

RunOutcome Play(const std::string& args, const std::string& script) { return GameProcess::Run(args, script); }

TEST(BattleRun, StartButtonShowsTheBattleAndTheFirstWavesArrive) {
    // The zero kills and level 1 are checked soon after the click, before the later waits give the
    // first wave time to arrive.
    RunOutcome r = Play("--seed 7",
                        "wait 2.2\n"
                        "click StartUI/startBtn\n"
                        "wait 0.5\n"
                        "expect /screens contains \"GamePanel\"\n"
                        "expect /screens contains \"GameUI\"\n"
                        "expect /battle/KilledNum == 0\n"
                        "expect /player/Level == 1\n"
                        "wait 2\n"
                        "expect /IsPause == false\n"
                        "wait 1\n"
                        "expect /battle/enemyWave > 0\n"
                        "expect /enemies/alive > 0\n");
    EXPECT_EQ(r.code, 0) << r.output;
}

// The bot presses start, the guide's OK and level-up choices like a player, so the run goes on
// through every pause; kills and experience must keep coming.
TEST(BattleRun, BotPlaysFromTheStartScreenAndEnemiesKillsAndExperienceRise) {
    // The waits add up: the checks fall at 3, 33 and 93. The limits are lower bounds, not exact
    // counts, so kills must pass 5 by the second check and 30 by the third.
    RunOutcome r = Play("--seed 7 --bot",
                        "wait 3\n"
                        "expect /screens contains \"GamePanel\"\n"
                        "wait 30\n"
                        "expect /enemies/alive > 0\n"
                        "expect /battle/KilledNum > 5\n"
                        "expect /player/Exp > 0\n"
                        "wait 60\n"
                        "expect /battle/KilledNum > 30\n"
                        "expect /player/Level > 2\n");
    EXPECT_EQ(r.code, 0) << r.output;
}
}  // namespace
