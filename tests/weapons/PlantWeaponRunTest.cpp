/*
 * Drives the game through GameProcess with a text script and judges it by the states the run
 * reports. Each script ends in `state`, and the last entry of States() lists the weapons with
 * their type, level, shots and damage. The parameterised test leaves the weapon to a bot-played
 * run and asks for shots and damage, while the other test plays without the bot and looks at the
 * level. The exit code and a non-empty state list are asserted first, because states.back() needs
 * an entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"

namespace {
struct Plant {
    const char* command;  // "give" or "give-evolved"
    const char* name;     // the plant, as the command takes it
    const char* type;     // as the state names the weapon
};

class PlantWeaponRun : public ::testing::TestWithParam<Plant> {};

// A fresh save, the weapon given at level 1 (or evolved) beside the starting pepper, 30 s of bot
// play: the weapon must have fired and hurt enemies by itself.
TEST_P(PlantWeaponRun, GivenWeaponFiresAndHurtsEnemiesInBotPlay) {
    const Plant& p = GetParam();
    // For the first case the script becomes: wait 3, expect the GamePanel screen, give cactus,
    // wait 30, state.
    const std::string script = std::string("wait 3\nexpect /screens contains \"GamePanel\"\n") + p.command + " " + p.name +
                               "\nwait 30\nstate\n";
    GameProcess r = GameProcess::Run("--seed 3 --bot", script);
    ASSERT_EQ(r.code, 0) << r.output;
    const auto states = r.States();
    ASSERT_FALSE(states.empty()) << r.output;
    // Without this flag a weapon missing from the list would skip both expectations and the test
    // would pass unchecked.
    bool found = false;
    for (const auto& w : states.back()["weapons"])
        if (w["type"] == p.type) {
            found = true;
            EXPECT_GT(w["shots"].get<int>(), 0);
            EXPECT_GT(w["damage"].get<int64_t>(), 0);
        }
    EXPECT_TRUE(found) << states.back().dump();
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantWeaponRun,
                         ::testing::Values(Plant{"give", "cactus", "Knife"}, Plant{"give", "tomato", "HolyWater"},
                                           Plant{"give", "watermelon", "Axe"}, Plant{"give-evolved", "cactus", "Super_Knife"},
                                           Plant{"give-evolved", "tomato", "Super_HolyWater"},
                                           Plant{"give-evolved", "watermelon", "Super_Watermelon"}),
                         [](const auto& info) { return std::string(info.param.type); });
}  // namespace

namespace {
TEST(PlantWeaponGive, AnEvolvedWeaponIsStillFoundByItsPlantAndLevelsInItsEvolvedForm) {
    // The plain give still uses the plant's name although the weapon now reports Super_HolyWater.
    // The second give-evolved must leave level 3 as it is and not restart the weapon at level 1.
    GameProcess r = GameProcess::Run("--seed 3", "wait 2.2\n"
                                                 "click StartUI/startBtn\n"
                                                 "wait 0.5\n"
                                                 "give-evolved tomato\n"
                                                 "give tomato 3\n"
                                                 "give-evolved tomato\n"
                                                 "state\n");
    ASSERT_EQ(r.code, 0) << r.output;
    const auto states = r.States();
    ASSERT_FALSE(states.empty()) << r.output;
    bool found = false;
    for (const auto& w : states.back()["weapons"])
        if (w["type"] == "Super_HolyWater") {
            found = true;
            EXPECT_EQ(w["level"], 3);
        }
    EXPECT_TRUE(found) << states.back().dump();
}
}  // namespace
