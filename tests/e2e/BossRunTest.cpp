#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"

namespace {
bool Has(const nlohmann::json& state, const char* screen) {
    for (const auto& s : state["screens"])
        if (s == screen) return true;
    return false;
}

// The bot, levelled with the development key and an evolution, skips to the boss and fights it
// until the run ends; whichever side falls, the run ends on the result screen, and the bot's next
// run carries nothing of the boss level.
TEST(BossRun, TheBotFightsTheBossToTheResultAndTheNextRunStartsClean) {
    std::string script = "wait 5\nexpect /screens contains \"GamePanel\"\nevolve-ready\n";
    for (int i = 0; i < 40; ++i) script += "key U\nwait 1.5\n";
    script += "skip-to-boss\nwait 6\nexpect /boss/m_BossLogicState == 5\n";
    // However long the fight takes, the first state after it is the result's.
    script += "wait-until /screens contains \"ResultUI\" within 900\nstate\n";
    for (int i = 0; i < 30; ++i) script += "wait 1\nstate\n";
    const GameProcess r = GameProcess::Run("--bot --seed 5", script);
    ASSERT_EQ(r.code, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
    const auto states = r.States();

    size_t end = 0;
    while (end < states.size() && !Has(states[end], "ResultUI")) ++end;
    ASSERT_LT(end, states.size()) << "the run never ended; last state: " << states.back().dump().substr(0, 2000);
    const auto& atResult = states[end];
    const auto& boss = atResult["boss"];
    ASSERT_TRUE(boss.is_object());
    const bool win = atResult["result"]["win"].get<bool>();
    EXPECT_EQ(win, boss["HP"].get<int>() <= 0);
    if (win) {
        EXPECT_EQ(boss["state"], "Death");
    } else {
        EXPECT_LE(atResult["player"]["HP"].get<float>(), 0) << "the player fell with the boss alive";
    }

    size_t next = end;
    while (next < states.size() && !(Has(states[next], "GamePanel") && !Has(states[next], "ResultUI"))) ++next;
    ASSERT_LT(next, states.size()) << "the bot did not start another run";
    for (size_t i = next; i < states.size(); ++i) {
        EXPECT_TRUE(states[i]["boss"].is_null()) << "state " << i;
        EXPECT_FALSE(states[i]["enemies"]["byType"].contains("Flower_chomperBoss"));
    }
}
}  // namespace
