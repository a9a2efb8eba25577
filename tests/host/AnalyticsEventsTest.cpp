#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "HostTestSupport.h"
#include "battle/GamePanel.h"
#include "platform/Scene.h"

namespace fs = std::filesystem;

namespace {
using AnalyticsEvents = HostWorld;
using Events = std::vector<std::string>;

// One launch's worth of screens: start screen twice, a run with a level-up and a death, then
// three results.
Events PlayALaunch() {
    ADManager::ClearSentEvents();
    AAAUMengEvent::OnStartUIShown();
    AAAUMengEvent::OnStartUIShown();
    AAAUMengEvent::OnGameUIShown();
    AAAUMengEvent::OnLevelUpShown(0.5f);
    AAAUMengEvent::OnLevelUpShown(2.5f);
    AAAUMengEvent::OnReviveShown(3.5f);
    AAAUMengEvent::OnResultShown(120, 7);
    AAAUMengEvent::OnGameUIShown();
    AAAUMengEvent::OnReviveShown(8);
    AAAUMengEvent::OnResultShown(600, 12);
    AAAUMengEvent::OnResultShown(900, 20);
    return ADManager::SentEvents();
}

TEST_F(AnalyticsEvents, OnceOnlyEventsOnAFirstAndASecondLaunch) {
    InstallRecording(0);
    AAAUMengEvent::isFirstGame = true;
    EXPECT_EQ(PlayALaunch(), (Events{"StartUI", "StartGame", "FirstLevelUpTime_1", "FirstDieTime_1-5",
                                     "FirstGameOverGetGold_51-200", "FirstGameLv_6-10", "TheSecondTimeDieLevel_11-15"}));
    EXPECT_FALSE(AAAUMengEvent::isFirstGame);

    AAAUMengEvent::Reset();  // a new launch that found saved progress
    EXPECT_EQ(PlayALaunch(), Events{});
}

// The frame-rate event names the battle time of the run in progress.
TEST_F(AnalyticsEvents, FrameEventCarriesTheBattleTime) {
    InstallRecording(0);
    auto* gm = Scene::Create("GameMain")->AddComponent<GameMain>();
    GameMain::battleTime = GamePanel::BattleTime;  // as start-up wires it
    GamePanel panel;
    panel.gameInfo.Gametime = 12.5f * 60;
    GamePanel::ins = &panel;
    gm->m_time = 0.2f;
    for (int i = 0; i < 4; ++i) gm->MonitorFrame(0.5f, 0.05f);
    GamePanel::ins = nullptr;
    GameMain::battleTime = nullptr;
    EXPECT_EQ(ADManager::SentEvents(), Events{"Frame_LowerThan10_GameTime_11-15"});
    EXPECT_EQ(Count("onEvent Frame_LowerThan10_GameTime_11-15"), 1);
}

// Two real launches on one data directory: the loading events go out on the first only.
TEST(AnalyticsLaunches, LoadingEventsReachTheFileOnTheFirstLaunchOnly) {
    fs::path dir = fs::temp_directory_path() / ("verdant-analytics-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    auto launch = [&] {
        std::string cmd = std::string(VERDANT_BINARY) + " --headless --seconds 2 --data-dir " + dir.string() + " > /dev/null 2>&1";
        return std::system(cmd.c_str());
    };
    auto events = [&] {
        Events out;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["event"]);
        return out;
    };
    ASSERT_EQ(launch(), 0);
    const Events first = events();
    EXPECT_EQ(Events(first.begin(), first.begin() + std::min<size_t>(3, first.size())),
              (Events{"LoadingUI", "LoadingUI_500ms", "LoadingUI_1000ms"}));
    ASSERT_EQ(launch(), 0);
    EXPECT_EQ(events(), first);
    fs::remove_all(dir);
}
}  // namespace
