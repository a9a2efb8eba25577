/*
 * Plays short input scripts in a separate game process and judges the JSON snapshots that each
 * "state" command prints. Keys and a raw touch are sent as a player would send them, so the whole
 * path from input to screen is covered. Snapshots come back in script order, and the exit code and
 * their number are checked before any is read.
 */
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {
bool Has(const nlohmann::json& state, const char* screen) {
    for (const auto& s : state["screens"])
        if (s == screen) return true;
    return false;
}

// Escape and P pause a running battle and resume it; the clock stands still in between.
TEST(KeyboardPause, EscapeAndPOpenAndClosePause) {
    // Each key gets its own process, so the second one cannot profit from what the first left
    // behind.
    for (const char* key : {"Escape", "P"}) {
        SCOPED_TRACE(key);
        const std::string k = key;
        // The 3 s after the start button let the start title pass, as pause does nothing before
        // that. The first two snapshots are 2 s apart within the pause; the third follows the
        // second key press.
        GameProcess r = GameProcess::Run("--seed 5",
                                         "wait 2\nclick StartUI/startBtn\nwait 3\n"
                                         "key " + k + "\nwait 0.5\nstate\nwait 2\nstate\n"
                                         "key " + k + "\nwait 0.5\nstate\n");
        ASSERT_EQ(r.code, 0) << r.output;
        auto s = r.States();
        ASSERT_EQ(s.size(), 3u);
        EXPECT_TRUE(Has(s[0], "PauseUI"));
        EXPECT_TRUE(s[0]["IsPause"].get<bool>());
        EXPECT_EQ(s[0]["hud"]["time"], s[1]["hud"]["time"]) << "paused: the clock stands";
        EXPECT_FALSE(Has(s[2], "PauseUI"));
        EXPECT_FALSE(s[2]["IsPause"].get<bool>());
    }
}
// Escape on a menu screen presses its way back.
TEST(KeyboardPause, EscapeLeavesAMenuScreen) {
    for (const char* screen : {"SettingUI", "TalentUI", "DailyUI"}) {
        SCOPED_TRACE(screen);
        const std::string button = std::string(screen) == "SettingUI" ? "settingBtn"
                                   : std::string(screen) == "TalentUI" ? "talentBtn"
                                                                       : "dailyBtn";
        GameProcess r = GameProcess::Run("--seed 5", "wait 2.5\nclick StartUI/" + button +
                                                         "\nwait 1\nstate\nkey Escape\nwait 1\nstate\n");
        ASSERT_EQ(r.code, 0) << r.output;
        auto s = r.States();
        ASSERT_EQ(s.size(), 2u);
        EXPECT_TRUE(Has(s[0], screen));
        EXPECT_FALSE(Has(s[1], screen));
        // The start screen must be visible as well, since closing the menu alone could leave an
        // empty screen.
        EXPECT_TRUE(Has(s[1], "StartUI"));
    }
}

// A scripted tap (touch, then release where the finger is) presses the button under it.
TEST(ScriptedTap, TouchAndReleasePressTheButtonUnderTheFinger) {
    // The touch names a position and no button, so moving the pause button away from there in the
    // layout also means changing these numbers.
    GameProcess r = GameProcess::Run("--seed 5", "wait 2\nclick StartUI/startBtn\nwait 3\ntouch 996 124\nrelease\nwait 0.5\nstate\n");
    ASSERT_EQ(r.code, 0) << r.output;
    auto s = r.States();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(Has(s[0], "PauseUI")) << "the pause button was tapped";
}
}  // namespace
