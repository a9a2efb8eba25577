#include <gtest/gtest.h>

#include "GameProcess.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// One headless run of the game binary with a script; the STATE lines it printed.
struct GameRun {
    int code = -1;
    std::string output;
    std::vector<nlohmann::json> states;
};

GameRun RunScript(const fs::path& dir, const std::string& script, bool freshData) {
    if (freshData) fs::remove_all(dir / "data");
    fs::create_directories(dir);
    GameProcess p = GameProcess::Run("--seed 11", script, dir / "data");
    return {p.code, p.output, p.States()};
}

bool Has(const nlohmann::json& state, const char* screen) {
    for (const auto& s : state["screens"])
        if (s == screen) return true;
    return false;
}

// A run is deterministic for a seed and its inputs, so the driver replays the script so far and
// looks ahead with a probe of small waits: at the first screen that wants an answer it adds the
// same waits and the press, then replays again. Only presses and key U drive the run, and a
// scripted death if the field has not killed the player after the picks.
TEST(ScriptedRun, LevelUpsByKeyAndClicksThenDeathGiveUpAndPaidGold) {
    const fs::path dir = fs::temp_directory_path() / ("verdant-screens-run-" + std::to_string(::getpid()));
    std::string script =
        "wait 2\n"
        "click StartUI/startBtn\n"
        "wait 2.5\n"
        "expect /hud/level == \"1\"\n"
        "key U\n";
    const std::string step = "wait 0.25\n";
    std::string probe;
    for (int i = 0; i < 240; ++i) probe += step + "state\n";

    int picks = 0, keyLevels = 1;
    bool died = false;
    for (int round = 0; round < 60 && !died; ++round) {
        GameRun r = RunScript(dir, script + probe, true);
        ASSERT_EQ(r.code, 0) << r.output.substr(r.output.size() > 1500 ? r.output.size() - 1500 : 0);
        size_t i = 2;  // a screen closing after the last press still shows for a moment
        const char* press = nullptr;
        for (; i < r.states.size(); ++i) {
            const auto& s = r.states[i];
            if (!s["Controllable"].get<bool>()) continue;
            if (Has(s, "ResurgenceUI")) press = "ResurgenceUI/overBtn";
            else if (Has(s, "GuideLevelUpUI")) press = "GuideLevelUpUI/okBtn";
            else if (s["levelup"].is_object()) press = "LevelUpUI/optionsParent/option0";
            if (press) break;
        }
        if (!press && picks >= 4) {
            // The field left the player unharmed for a minute: end the run the way a death does.
            script += "hud die\n";
            continue;
        }
        ASSERT_NE(press, nullptr) << "nothing to answer in a minute of play, round " << round << "; last state: "
                                  << (r.states.empty() ? std::string("none") : r.states.back().dump());
        for (size_t k = 0; k <= i; ++k) script += step;
        script += std::string("click ") + press + "\n";
        if (std::string(press).rfind("LevelUpUI", 0) == 0) {
            ++picks;
            if (keyLevels < 4) {
                // Force a few more level-ups with the development key once the screen has closed.
                script += "wait 0.4\nkey U\n";
                ++keyLevels;
            }
        }
        died = std::string(press).rfind("ResurgenceUI", 0) == 0;
    }
    ASSERT_TRUE(died) << "the player never died";
    EXPECT_GE(picks, 4);

    script +=
        "wait 0.5\n"
        "expect /screens contains \"ResultUI\"\n"
        "state\n"
        "wait 4\n"
        "click ResultUI/continueBtn\n"
        "wait 1\n"
        "expect /screens contains \"StartUI\"\n"
        "state\n";
    GameRun end = RunScript(dir, script, true);
    ASSERT_EQ(end.code, 0) << end.output.substr(end.output.size() > 3000 ? end.output.size() - 3000 : 0);
    ASSERT_GE(end.states.size(), 2u);
    const auto& atResult = end.states[end.states.size() - 2];
    const auto& atStart = end.states.back();
    const int reward = atResult["result"]["reward"].get<int>();
    EXPECT_GT(reward, 0);
    // Achievements the run unlocked are paid by the start screen's notice on top of the reward.
    int achievementGold = 0;
    std::ifstream in(std::string(VERDANT_SOURCE_DIR) + "/assets/data/achievementconfigjson.json");
    const auto achievements = nlohmann::json::parse(in)["achievementList"];
    for (const auto& id : atStart["saved"]["unlockAchievementList"])
        for (const auto& a : achievements)
            if (a["m_id"] == id && a["m_reward_type"] == 0) achievementGold += a["m_rewardArg"].get<int>();
    EXPECT_EQ(atStart["saved"]["gold"].get<int>(), reward + achievementGold)
        << "the result's reward is paid into saved progress";
    EXPECT_GE(std::stoi(atResult["battle"]["Gamelv"].dump()), 1 + picks);
    fs::remove_all(dir);
}
}  // namespace
