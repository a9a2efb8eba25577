#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"

namespace {
// A first-run save has none of these weapons' roles; the debug command hands the weapon over and
// the bot plays on. Each must fire and hurt enemies in a real run.
TEST(RoleWeaponsRun, EachRoleWeaponFightsInABotRunFromAFreshSave) {
    const struct {
        const char* give;
        const char* type;
    } cases[] = {
        {"give chomper", "Lightning"},
        // Asking again for an evolved weapon finds it, without listing it a second time.
        {"give-evolved chomper\ngive chomper", "Super_Chomper"},
        {"give peas", "Bone"},
        {"give sugarcane", "Cross"},
        {"give carambola", "Laser"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.give);
        GameProcess r = GameProcess::Run("--seed 4 --bot", std::string("wait 2\n"
                                                                       "click StartUI/startBtn\n"
                                                                       "wait 2.5\n") +
                                                               k.give + "\nwait 20\nstate\n");
        ASSERT_EQ(r.code, 0) << r.output.substr(r.output.size() > 2000 ? r.output.size() - 2000 : 0);
        const auto states = r.States();
        ASSERT_FALSE(states.empty());
        const nlohmann::json* held = nullptr;
        int entries = 0;
        for (const auto& w : states.back()["weapons"])
            if (w["type"] == k.type) {
                held = &w;
                ++entries;
            }
        ASSERT_EQ(entries, 1) << states.back()["weapons"].dump();
        EXPECT_GT((*held)["shots"].get<int>(), 0);
        EXPECT_GT((*held)["damage"].get<int>(), 0);
    }
}
}  // namespace
