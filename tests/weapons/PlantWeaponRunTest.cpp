#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"

namespace {
struct Plant {
    const char* name;  // for the give command
    const char* type;  // as the state names it
};

class PlantWeaponRun : public ::testing::TestWithParam<Plant> {};

// A fresh save, the weapon given at level 1 beside the starting pepper, 20 s of bot play: the
// weapon must have fired and hurt enemies by itself.
TEST_P(PlantWeaponRun, GivenWeaponFiresAndHurtsEnemiesInBotPlay) {
    const Plant& p = GetParam();
    GameProcess r = GameProcess::Run("--seed 3 --bot", std::string("wait 3\n"
                                                                   "expect /screens contains \"GamePanel\"\n"
                                                                   "give ") + p.name + "\n" + "wait 20\nstate\n");
    ASSERT_EQ(r.code, 0) << r.output;
    const auto states = r.States();
    ASSERT_FALSE(states.empty()) << r.output;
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
                         ::testing::Values(Plant{"cactus", "Knife"}, Plant{"tomato", "HolyWater"}, Plant{"watermelon", "Axe"}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
