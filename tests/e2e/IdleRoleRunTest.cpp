#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "platform/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {
// A record that owns every role and plays `role`, its first-run hints already followed.
fs::path DataWithRole(int role) {
    const fs::path data = GameProcess::TempDir("idle-role") / "data";
    auto store = KeyValueStore::Open(data.string());
    if (!store) return data;
    store->Set("GameData", R"({"dataVersion":0,"gold":0,"isguide":false,"isGuidedLevelUp":true,"isFirstGame":false,)"
                           R"("unlockedRoleDic":{"keys":[0,1,2,3,4,5,6,7,8,9],)"
                           R"("values":[true,true,true,true,true,true,true,true,true,true]},"roleid":)" +
                               std::to_string(role) + "}");
    return data;
}

// A player who never steers lives through the first 30 s with every role: the bot only takes the
// first option of each level-up, the gardener's two opening picks included.
TEST(IdleRoleRun, EveryRoleSurvivesAnIdleFirstHalfMinute) {
    const int roles[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int role : roles) {
        for (int seed : {1, 2}) {
            SCOPED_TRACE("role " + std::to_string(role) + " seed " + std::to_string(seed));
            const fs::path data = DataWithRole(role);
            GameProcess p = GameProcess::Run("--bot idle --seed " + std::to_string(seed),
                                             "wait-until /battle/Gametime >= 30 within 120\nstate\n", data);
            fs::remove_all(data.parent_path());
            ASSERT_EQ(p.code, 0) << p.output.substr(p.output.size() > 1500 ? p.output.size() - 1500 : 0);
            const auto states = p.States();
            ASSERT_EQ(states.size(), 1u);
            const auto& s = states[0];
            EXPECT_EQ(s["player"]["roleid"], role);
            EXPECT_EQ(s["history"]["rows"], 0) << "no run ended";
            EXPECT_GE(s["battle"]["Gametime"].get<float>(), 30.0f);
            EXPECT_GT(s["player"]["HP"].get<float>(), 0.0f);
        }
    }
}

// An idle run to its death: the result's weapon table adds up to the hit points enemies lost, and
// the recap names an enemy kind as what dealt the final blow.
TEST(IdleRoleRun, TheResultAddsUpAndNamesTheKiller) {
    GameProcess p = GameProcess::Run("--bot idle --seed 3", "wait-until /screens contains \"ResultUI\" within 1200\nwait 0.45\nstate\n");
    ASSERT_EQ(p.code, 0) << p.output.substr(p.output.size() > 1500 ? p.output.size() - 1500 : 0);
    const auto states = p.States();
    ASSERT_EQ(states.size(), 1u);
    const auto& r = states[0]["result"];
    ASSERT_TRUE(r.is_object());
    int64_t sum = 0;
    int kills = 0;
    for (const auto& w : r["weapons"]) {
        sum += w["damage"].get<int64_t>();
        kills += w["kills"].get<int>();
    }
    EXPECT_GT(r["damage"].get<int64_t>(), 0);
    EXPECT_EQ(sum, r["damage"].get<int64_t>());
    EXPECT_GT(kills, 0);
    EXPECT_EQ(r["died"], true);
    ASSERT_FALSE(r["recap"].empty());
    const std::string killer = r["recap"][0]["source"];
    EXPECT_FALSE(killer.empty());
    EXPECT_EQ(killer.rfind("boss", 0), std::string::npos) << "no boss before 30 minutes: " << killer;
    EXPECT_EQ(r["shownReward"], "+" + std::to_string(r["reward"].get<int>())) << "the whole reward at once";
}
}  // namespace

namespace {
// The gardener comes empty-handed: its first two weapons are picked as the run begins, one offer
// after the other, and the battle goes on once both are held.
TEST(IdleRoleRun, TheGardenerPicksItsFirstTwoWeaponsAsTheRunBegins) {
    const fs::path data = DataWithRole(8);
    GameProcess p = GameProcess::Run("--seed 1",
                                     "wait 2\nclick StartUI/startBtn\nwait 3\nstate\nclick LevelUpUI/optionsParent/option0\nwait 1\nstate\n"
                                     "click LevelUpUI/optionsParent/option0\nwait 1\nstate\n",
                                     data);
    fs::remove_all(data.parent_path());
    ASSERT_EQ(p.code, 0) << p.output.substr(p.output.size() > 1500 ? p.output.size() - 1500 : 0);
    const auto s = p.States();
    ASSERT_EQ(s.size(), 3u);
    for (size_t i = 0; i < s.size(); ++i) {
        SCOPED_TRACE("after " + std::to_string(i) + " picks");
        EXPECT_EQ(s[i]["player"]["weapons"].size(), i);
        EXPECT_EQ(s[i]["screens"].dump().find("LevelUpUI") != std::string::npos, i < 2) << s[i]["screens"].dump();
        EXPECT_EQ(s[i]["IsPause"], i < 2);
    }
}
}  // namespace
