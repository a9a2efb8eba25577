#include <gtest/gtest.h>

#include "GameProcess.h"
#include "platform/KeyValueStore.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
const std::string kToStartAndBack =
    "click StartUI/startBtn\n"
    "wait 2.5\n"
    "hud die\n"
    "wait 4.5\n"
    "click ResurgenceUI/overBtn\n"
    "wait 2\n"
    "state\n"
    "click ResultUI/continueBtn\n"
    "wait 0.1\n"
    "state\n";

bool Has(const nlohmann::json& state, const char* screen) {
    for (const auto& s : state["screens"])
        if (s == screen) return true;
    return false;
}
int Gold(const nlohmann::json& state) { return state["saved"]["gold"].get<int>(); }
}  // namespace

// Two processes on one save that an older build wrote: its unpaid achievement, the day's
// sign-in, an achievement unlocked by a run, then returns from runs with a restart between.
TEST(FollowUpRun, QueueOrderOverReturnsFromRunsAndARestart) {
    const fs::path data = GameProcess::TempDir("followups") / "data";
    {
        auto store = KeyValueStore::Open(data.string());
        ASSERT_NE(store, nullptr);
        // 1000 kills so far: the next result unlocks the 1000-kill achievement (500 gold).
        store->Set("GameData",
                   R"({"dataVersion":0,"isBgmOn":true,"isEffectOn":true,"isFloatTextOn":true,"gold":100,)"
                   R"("talentLevel":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"isguide":false,"isGuidedLevelUp":true,)"
                   R"("unlockAchievementList":[28],"s_killEnemyCount":1000,"unlockedRoleDic":{"keys":[0,1,2,4],)"
                   R"("values":[true,false,false,false]},"unlockedPassiveWeaponDic":{"keys":[4,5,9,10],)"
                   R"("values":[false,false,false,false]},"unlockedInitiativeWeaponDic":{"keys":[0,3,4,5,12],)"
                   R"("values":[false,false,false,false,false]},"isFirstGame":false,"signinDate":"","roleid":0})");
    }
    GameProcess first = GameProcess::Run("--seed 5",
                                         "wait 2.1\nstate\n"
                                         "click UnlockAchievementUI/closeBtn\nwait 1\nstate\n"
                                         "click SigninUI/normalBtn\nwait 0.5\nstate\n" +
                                             kToStartAndBack +
                                             "click UnlockAchievementUI/closeBtn\nwait 1\nstate\n",
                                         data);
    ASSERT_EQ(first.code, 0) << first.output.substr(first.output.size() > 2000 ? first.output.size() - 2000 : 0);
    auto s = first.States();
    ASSERT_EQ(s.size(), 6u);
    EXPECT_TRUE(Has(s[0], "UnlockAchievementUI"));  // the old record's unpaid reward, at once
    EXPECT_EQ(s[0]["achievements"]["claimed"], nlohmann::json({28}));
    EXPECT_EQ(Gold(s[0]), 500);
    EXPECT_TRUE(Has(s[1], "SigninUI"));
    EXPECT_FALSE(Has(s[1], "UnlockAchievementUI"));
    EXPECT_EQ(Gold(s[2]), 700);
    EXPECT_FALSE(Has(s[2], "SigninUI"));
    const int reward = s[3]["result"]["reward"].get<int>();
    EXPECT_TRUE(Has(s[4], "UnlockAchievementUI"));
    EXPECT_EQ(s[4]["achievements"]["notice"], nlohmann::json({20}));
    EXPECT_EQ(Gold(s[4]), 700 + reward + 500);
    EXPECT_EQ(s[5]["screens"], nlohmann::json({"StartUI"}));  // signed in today: no sign-in screen

    // With ads on: the peas offer is a video offer, which ads off never shows.
    GameProcess second = GameProcess::Run("--seed 5 --ads simulated", "wait 2.1\nstate\n" + kToStartAndBack + "wait 1\nstate\n" +
                                                         kToStartAndBack + "wait 1\nstate\n",
                                          data);
    ASSERT_EQ(second.code, 0) << second.output.substr(second.output.size() > 2000 ? second.output.size() - 2000 : 0);
    s = second.States();
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(s[0]["screens"], nlohmann::json({"StartUI"}));
    EXPECT_EQ(Gold(s[0]), Gold(first.States()[5]));
    EXPECT_EQ(s[0]["saved"]["pendingAchievementList"], nlohmann::json::array());
    EXPECT_EQ(second.output.find("存档升级"), std::string::npos);
    // The peas-role offer comes at the second return of a process, not the first.
    EXPECT_FALSE(Has(s[3], "VideoGetPeasUI"));
    EXPECT_TRUE(Has(s[6], "VideoGetPeasUI"));
    fs::remove_all(data.parent_path());
}
