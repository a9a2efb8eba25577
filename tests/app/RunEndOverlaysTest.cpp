/*
 * Checks what becomes of an open level-up when the player dies, by scripting whole game processes
 * and reading the JSON states they dump. One test gives the run up at the revive offer and follows
 * it through the result and start screens into a new run; the other revives and picks a card. Each
 * script's state commands fix the order and number of dumps that the assertions index.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"

namespace {
// Compares whole names, so LevelUpUI is not found in GuideLevelUpUI as a substring search would
// find it.
bool Has(const nlohmann::json& state, const char* screen) {
    for (const auto& s : state["screens"])
        if (s == screen) return true;
    return false;
}
}  // namespace

// A death with a level-up on show (or one opened while the player falls) ends the run: the result,
// the start screen and the next run show nothing of the old cards or of the first-run tip.
TEST(RunEndOverlays, ALevelUpOpenAtDeathLeavesNothingBehind) {
    struct Case {
        const char* name;
        // Script lines spliced in once the run has started; the last must end in a newline, as the
        // next command is appended directly.
        const char* death;
    };
    const Case cases[] = {
        {"level-up, then death", "key U\nwait 1\nhud die\n"},
        {"death, then level-up as the player falls", "hud die\nwait 0.3\nkey U\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The four dumps are, in order, the revive offer, the result, the start screen and the
        // next run.
        GameProcess p = GameProcess::Run("--seed 11",
                                         std::string("wait 2\nclick StartUI/startBtn\nwait 2.5\n") + c.death +
                                             "wait-until /screens contains \"ResurgenceUI\" within 5\nwait 1\nstate\n"
                                             "click ResurgenceUI/overBtn\nwait 1\nstate\n"
                                             "wait 4\nclick ResultUI/continueBtn\nwait 2\nstate\n"
                                             "click StartUI/startBtn\nwait 3\nstate\n");
        ASSERT_EQ(p.code, 0) << p.output.substr(p.output.size() > 2000 ? p.output.size() - 2000 : 0);
        const auto states = p.States();
        ASSERT_EQ(states.size(), 4u);
        const auto& dying = states[0];
        // Without the cards up at this point the later checks would pass without testing anything,
        // so the case stops here.
        ASSERT_TRUE(Has(dying, "LevelUpUI")) << "the level-up is up as the revive offer opens: " << dying["screens"];
        // Starts at 1 because state 0 is taken with the revive offer and the cards still on show.
        for (size_t i = 1; i < states.size(); ++i) {
            const auto& s = states[i];
            for (const char* overlay : {"LevelUpUI", "GuideLevelUpUI", "PauseUI", "ResurgenceUI"})
                EXPECT_FALSE(Has(s, overlay)) << overlay << " still up in state " << i << ": " << s["screens"];
            EXPECT_TRUE(s["levelup"].is_null()) << "state " << i;
        }
        EXPECT_TRUE(Has(states[1], "ResultUI"));
        EXPECT_TRUE(Has(states[2], "StartUI"));
        const auto& next = states[3];
        EXPECT_TRUE(Has(next, "GameUI"));
        EXPECT_FALSE(next["IsPause"].get<bool>()) << "the next run plays, no old card holds it";
        EXPECT_EQ(next["hud"]["level"], "1");
    }
}

// A revive with the level-up still up hands back the cards, not a running battle under them.
TEST(RunEndOverlays, ARevivedPlayerStillChoosesTheLevelUpFirst) {
    // The first dump follows the revive and must still be paused with the cards up; the second
    // follows the pick, which alone lets the battle run again.
    GameProcess p = GameProcess::Run("--seed 11",
                                     "wait 2\nclick StartUI/startBtn\nwait 2.5\nkey U\nwait 1\nhud die\n"
                                     "wait-until /screens contains \"ResurgenceUI\" within 5\nwait 1\n"
                                     "click ResurgenceUI/resurgenceBtn\nwait 1\nstate\n"
                                     "click LevelUpUI/optionsParent/option0\nwait 1\nstate\n");
    ASSERT_EQ(p.code, 0) << p.output.substr(p.output.size() > 2000 ? p.output.size() - 2000 : 0);
    const auto states = p.States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_FALSE(Has(states[0], "ResurgenceUI"));
    EXPECT_TRUE(states[0]["levelup"].is_object());
    EXPECT_TRUE(states[0]["IsPause"].get<bool>()) << "the battle waits for the pick";
    EXPECT_TRUE(states[1]["levelup"].is_null());
    EXPECT_FALSE(states[1]["IsPause"].get<bool>());
}
