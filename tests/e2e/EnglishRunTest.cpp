/*
 * Plays the game through scripts and checks the words on its screens in English and Chinese.
 * GameProcess::Run takes the command line, a script and, optionally, a data folder; the script's
 * expect lines check the game while it runs, and its state lines leave dumps that the test reads
 * afterwards through States. The first test fixes the language with --lang, while the second
 * starts from the device's language and shares one data folder between two launches to see the
 * choice kept.
 */
#include <gtest/gtest.h>

#include "GameProcess.h"

// What an English player reads: every screen of a short run and the reward screens, with no
// Chinese text shown untranslated, and the host's toast in English too.
TEST(EnglishRun, EveryScreenOfARunReadsInEnglish) {
    // In the expect paths ~1 is the JSON Pointer escape for a slash, so actNode~1startBtn~1label
    // is the single key "actNode/startBtn/label". The first death leads to the revive screen and
    // the second, after reviving, to the result.
    const std::string script =
        "wait 2\n"
        "expect /language == 2\n"
        "expect /texts/StartUI/actNode~1startBtn~1label == \"Play\"\n"
        "click StartUI/startBtn\n"
        "wait 1\n"
        "key U\n"
        "wait 1\n"
        "expect /screens contains \"LevelUpUI\"\n"
        "click LevelUpUI/evolveBtn\n"
        "wait 0.5\n"
        "state\n"
        "click LevelUpUI/optionsParent/option0\n"
        "wait 1\n"
        "key P\n"
        "wait 0.5\n"
        "state\n"
        "key P\n"
        "wait 0.5\n"
        "hud die\n"
        "wait 6\n"
        "state\n"
        "click ResurgenceUI/resurgenceBtn\n"
        "wait 1\n"
        "hud die\n"
        "wait 6\n"
        "expect /screens contains \"ResultUI\"\n"
        "state\n"
        "wait 3\n"
        "click ResultUI/continueBtn\n"
        "wait 1\n"
        "show-screen SigninUI\n"
        "wait 1\n"
        "state\n"
        "show-screen DailyUI\n"
        "wait 1\n"
        "show-screen AchievementUI\n"
        "wait 1\n"
        "state\n"
        "expect /untranslated == []\n";
    GameProcess r = GameProcess::Run("--lang en --seed 3", script);
    // Only the last 3000 characters are shown. The size test matters because the subtraction is
    // unsigned and would wrap round for shorter output.
    ASSERT_EQ(r.code, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
    auto states = r.States();
    // The indices below follow the order of the script's state lines, so adding or removing one
    // shifts them.
    ASSERT_EQ(states.size(), 6u);
    EXPECT_EQ(states[0]["texts"]["LevelUpUI"]["actNode/evolveUI/panel/header/words"], "Evolution Recipes");
    EXPECT_EQ(states[1]["texts"]["PauseUI"]["actNode/panel/header/words"], "Paused");
    EXPECT_EQ(states[2]["texts"]["ResurgenceUI"]["actNode/panel/overBtn/label"], "Give Up");
    EXPECT_EQ(states[3]["texts"]["ResultUI"]["actNode/panel/header/words"], "Run Summary");
    EXPECT_EQ(states[3]["host"]["lastToast"], "Reward earned!") << "the revive video's toast";
    EXPECT_EQ(states[4]["texts"]["SigninUI"]["actNode/panel/day_7/dayTxt"], "Day 7");
}

// The settings screen's language row re-texts what is open at once, and the next launch keeps it.
TEST(EnglishRun, TheSettingsLanguageRowSwitchesAtOnceAndIsKept) {
    ::setenv("LC_ALL", "zh_CN.UTF-8", 1);  // a Chinese device
    // Both launches use this folder; it is what carries the chosen language from the first to the
    // second.
    auto data = GameProcess::TempDir("lang-setting");
    GameProcess first = GameProcess::Run("",
                                         "wait 2\n"
                                         "expect /language == 1\n"
                                         "show-screen SettingUI\n"
                                         "wait 1\n"
                                         "expect /texts/SettingUI/actNode~1header~1words == \"设置\"\n"
                                         "click SettingUI/langEnBtn\n"
                                         "frames 1\n"
                                         "expect /language == 2\n"
                                         "expect /texts/SettingUI/actNode~1header~1words == \"Settings\"\n"
                                         "expect /texts/StartUI/actNode~1startBtn~1label == \"Play\"\n",
                                         data);
    // EXPECT lets the test go on after a failure, so LC_ALL is still unset and the folder still
    // removed at the end.
    EXPECT_EQ(first.code, 0) << first.output.substr(first.output.size() > 2000 ? first.output.size() - 2000 : 0);
    // The device is still Chinese here and no --lang is given, so language 2 has to come from the
    // kept setting.
    GameProcess second = GameProcess::Run("",
                                          "wait 2\n"
                                          "expect /language == 2\n"
                                          "expect /texts/StartUI/actNode~1startBtn~1label == \"Play\"\n"
                                          "show-screen SettingUI\n"
                                          "wait 1\n"
                                          "click SettingUI/langZhBtn\n"
                                          "frames 1\n"
                                          "expect /texts/StartUI/actNode~1startBtn~1label == \"开始游戏\"\n",
                                          data);
    EXPECT_EQ(second.code, 0) << second.output.substr(second.output.size() > 2000 ? second.output.size() - 2000 : 0);
    ::unsetenv("LC_ALL");
    std::filesystem::remove_all(data);
}
