/*
 * Tests GameMain's view size and its watch for slow frames, which sends an event when a battle
 * runs below ten frames per second. Frames are fed to MonitorFrame by hand, with m_time set
 * beforehand to choose a slow or a fast starting point. The state is -1 while nothing is being
 * counted.
 */
#include "TestWorld.h"
#include "core/GameMain.h"
#include "host/AAAUMengEvent.h"

namespace {
class FrameMonitor : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        AAAUMengEvent::Reset();
        events.clear();
        GameMain::eventHandler = [this](const std::string& e) { events.push_back(e); };
        gm = Scene::Create("GameMain")->AddComponent<GameMain>();
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to go before the fixture is destroyed.
        GameMain::eventHandler = nullptr;
        TestWorld::TearDown();
    }
    // A frame time that smooths straight to `dt` from a settled fast rate.
    void Slow(int n) {
        for (int i = 0; i < n; ++i) gm->MonitorFrame(0.5f, 0.05f);
    }
    GameMain* gm = nullptr;
    std::vector<std::string> events;
};

TEST_F(FrameMonitor, ViewSizeFollowsTheCamera) {
    GameMain::RefreshViewSize(5.5f, 1080, 1920);
    EXPECT_FLOAT_EQ(GameConfig::ViewHeight, 5.5f);
    // Height times the screen's aspect ratio: 5.5 * 1080 / 1920 = 3.09375.
    EXPECT_FLOAT_EQ(GameConfig::ViewWidth, 3.09375f);
}

TEST_F(FrameMonitor, FourSlowFramesReportOncePerBattle) {
    gm->m_time = 0.2f;  // already slow
    Slow(3);
    // Three slow frames take the state from -1 to 2; the fourth sends the event and puts it back
    // to -1.
    EXPECT_FLOAT_EQ(gm->m_state, 2);
    EXPECT_TRUE(events.empty());
    Slow(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "Frame_LowerThan10_GameTime_1-5");
    EXPECT_FLOAT_EQ(gm->m_state, -1);
    Slow(10);
    EXPECT_EQ(events.size(), 1u);
    // While this flag is set no further event is sent, as the ten slow frames above showed.
    // Clearing it allows one more.
    AAAUMengEvent::isOnFrameEvent = false;  // the next battle set-up
    Slow(4);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(FrameMonitor, WindowClosesThreeSecondsAfterItOpened) {
    gm->m_time = 0.2f;
    Slow(3);
    gm->m_time = 0.01f;
    // The second argument adds up to the window's length: 60 * 0.05 = 3 seconds. The three slow
    // frames counted before are then dropped without an event.
    for (int i = 0; i < 60; ++i) gm->MonitorFrame(0.01f, 0.05f);  // 3 s of fast frames
    EXPECT_FLOAT_EQ(gm->m_state, -1);
    EXPECT_TRUE(events.empty());
}

TEST_F(FrameMonitor, TenFramesPerSecondIsNotSlowAndPausedFramesAreNotCounted) {
    gm->m_time = 0.1f;
    // 0.1 seconds per frame is exactly ten frames per second, and the limit itself doesn't count
    // as slow.
    gm->MonitorFrame(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(gm->m_state, -1);
    GameConfig::IsPause = true;
    Time::displayFrameDelta = 0.5f;
    RunFrames(10);
    EXPECT_FLOAT_EQ(gm->m_state, -1);
}
}  // namespace
