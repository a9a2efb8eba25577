/*
 * Plays the game as a process driven by a script of waits, clicks and expectations, then judges it
 * by the exit code and the states it reports. One test follows gold from a first run through two
 * purchases into a second run; the other starts the game twice on one data directory.
 */
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {
// The whole loop as a player makes it: a run pays gold, the gold buys a talent and a role, and
// the next run starts with both.
TEST(MenuRun, GoldFromARunBuysATalentAndARoleThatTheNextRunUses) {
    // The waits give each screen time to change before the next click. The closing state command
    // reports the second run, which is why the last reported state is the one examined.
    const std::string script =
        "wait 2\n"
        "click StartUI/startBtn\n"
        "wait 3\n"
        "hud die\n"
        "wait 5\n"
        "click ResurgenceUI/overBtn\n"
        "wait 2\n"
        "click ResultUI/continueBtn\n"
        "wait 1\n"
        "expect /saved/gold > 0\n"
        "give gold 1000\n"
        "click StartUI/talentBtn\n"
        "wait 0.5\n"
        "click TalentUI/talentBtnParent/talent_0\n"
        "click TalentUI/upgradeBtn\n"
        "wait 0.1\n"
        "expect /talents/levels/0 == 1\n"
        "click TalentUI/closeBtn\n"
        "wait 0.5\n"
        "click StartUI/roleBtn\n"
        "wait 0.5\n"
        "click RoleUI/playerBtnParent/role_2\n"
        "click RoleUI/buyBtn\n"
        "wait 0.1\n"
        "expect /roles/roles/2/owned == true\n"
        "click RoleUI/startBtn\n"
        "wait 2.5\n"
        "state\n";
    GameProcess p = GameProcess::Run("--seed 11", script);
    // Only the last 1500 characters are shown; the size test keeps the unsigned subtraction from
    // wrapping on shorter output.
    ASSERT_EQ(p.code, 0) << p.output.substr(p.output.size() > 1500 ? p.output.size() - 1500 : 0);
    const auto states = p.States();
    ASSERT_FALSE(states.empty());
    const auto& s = states.back();
    EXPECT_EQ(s["player"]["roleid"], 2);
    EXPECT_FLOAT_EQ(s["player"]["MaxHP"].get<float>(), 120);
    EXPECT_FLOAT_EQ(s["player"]["Resilience"].get<float>(), 0.2f);
    EXPECT_FLOAT_EQ(s["player"]["PowerRate"].get<float>(), 1.05f) << "one damage level; role 2 adds none";
    ASSERT_EQ(s["weapons"].size(), 1u);
    EXPECT_EQ(s["weapons"][0]["type"], "HolyWater");
    // Undoes the spending: the two purchases cost 400 + 300 and 1000 was given. With 340 left, the
    // first run paid 340 + 700 - 1000 = 40.
    const int earned = s["saved"]["gold"].get<int>() + 400 + 300 - 1000;
    EXPECT_GT(earned, 0) << "the first run paid something";
}
}  // namespace

namespace {
TEST(MenuRun, SettingsSurviveARestart) {
    const auto data = GameProcess::TempDir("settings") / "data";
    GameProcess first = GameProcess::Run("", "wait 2\nclick StartUI/settingBtn\nwait 0.5\nclick SettingUI/bgmToggle\n"
                                             "click SettingUI/floatTextToggle\nclick SettingUI/backBtn\nwait 0.5\n",
                                         data);
    ASSERT_EQ(first.code, 0) << first.output;
    // The same directory carries the settings over. The effects toggle was not clicked and must
    // still be on.
    GameProcess second = GameProcess::Run("", "wait 2\nexpect /saved/isBgmOn == false\nexpect /saved/isEffectOn == true\n"
                                              "expect /saved/isFloatTextOn == false\nexpect /music == \"\"\n",
                                          data);
    EXPECT_EQ(second.code, 0) << second.output.substr(second.output.size() > 1500 ? second.output.size() - 1500 : 0);
    std::filesystem::remove_all(data.parent_path());
}
}  // namespace
