/*
 * Runs the desktop host from the ads option down to what appears on the canvas and what is written
 * to the event file. With simulated, a request puts up an overlay under MainCanvas that ends by
 * waiting, by its button or by a script command; with fail, each video is answered with a failure
 * and nothing is drawn. Outcomes travel back through the ad manager, so tests run frames before
 * they look at rewards and toasts. Automation, the quit flag and the time scale are global, and
 * the first two are put back after each test.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "HostTestSupport.h"
#include "app/Automation.h"
#include "host/DesktopHost.h"
#include "host/HostSettings.h"
#include "platform/GameInput.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace fs = std::filesystem;

namespace {
class DesktopWorld : public HostWorld {
protected:
    void SetUp() override {
        HostWorld::SetUp();
        // Overlays are looked up as children of this canvas, so it is made before a host is
        // installed, and stretched to give them an area to fill.
        Scene::Create("MainCanvas")->EnsureRect().Stretch();
    }
    // The quit flag and the automation state are global and would carry over into the next test,
    // as after ExitGameQuits.
    void TearDown() override {
        Automation::Reset();
        GameInput::quitRequested = false;
        HostWorld::TearDown();
    }
    // Builds a host from the option, reads the mode and ad type it settled on, then installs a
    // second host with these values, a fixed Chinese locale and the given event file. The language
    // thus does not depend on the machine. The returned pointer is borrowed from the bridge and
    // ends with Uninstall.
    DesktopHost* InstallDesktop(const std::string& ads, const std::string& analyticsPath = "") {
        AppOptions o;
        o.ads = ads;
        auto host = HostBridge::DesktopFor(o);
        auto* desktop = static_cast<DesktopHost*>(host.get());
        auto config = DesktopHost::Config{desktop->mode(), desktop->getGGtype(), analyticsPath, "zh_CN.UTF-8"};
        HostBridge::Install(o, std::make_unique<DesktopHost>(config));
        RunFrames(1);
        return static_cast<DesktopHost*>(HostActivity::Current());
    }
    // A null result is how the tests tell that an overlay is not up.
    static SceneObject* Overlay(const char* name) { return Scene::Find(std::string("MainCanvas/") + name); }
    // Runs the first step of the text and tells whether it was accepted. The automation host has
    // no callbacks set, which is enough for the video commands used here.
    static bool RunScript(const std::string& text) {
        Automation::Script s;
        s.LoadText(text);
        Automation::Host h;
        return s.Next(h).kind != Automation::Step::Kind::Failed;
    }
};

// The ways a simulated video can end: left to play out, closed by its button, or settled by a
// script command.
enum class Answer { Wait, CloseButton, CommandComplete, CommandClose, CommandFail };
struct OverlayCase {
    const char* name;
    Answer answer;
    int rewards;
    const char* toast;
};

TEST_F(DesktopWorld, SimulatedVideoEndsWithExactlyOneOutcome) {
    const OverlayCase cases[] = {
        {"watched to the end", Answer::Wait, 1, "成功获得奖励"},
        {"closed early", Answer::CloseButton, 0, "未观看完整视频无法获得奖励"},
        {"script complete", Answer::CommandComplete, 1, "成功获得奖励"},
        {"script close", Answer::CommandClose, 0, "未观看完整视频无法获得奖励"},
        {"script fail", Answer::CommandFail, 0, "暂时无广告"},
    };
    // One host plays all five videos in turn, so each case also checks that the one before left
    // nothing behind.
    DesktopHost* host = InstallDesktop("simulated");
    EXPECT_EQ(ADManager::instance->ggtype, 2);
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        int rewards = 0;
        GameMain::ShowVideo([&] { ++rewards; });
        ASSERT_NE(Overlay("HostVideoOverlay"), nullptr);
        EXPECT_TRUE(host->VideoPending());
        // Kept to compare exactly: with the game stopped nothing is added to the time, so even a
        // tiny difference would be an error.
        const double gameTime = Time::time;
        RunFrames(30);
        EXPECT_EQ(host->LastToast(), "观看完整视频可获得奖励");
        EXPECT_EQ(rewards, 0);
        // The game stands still under the video, as a revive countdown must not run out, and
        // the screen's delayed interstitial does not cover it.
        EXPECT_EQ(Time::time, gameTime);
        // Zero means that the interval is over, so if no interstitial appears the video is the
        // reason and not the waiting time.
        ADManager::instance->insertTimeCount = 0;
        ADManager::instance->showInsert();
        EXPECT_EQ(Overlay("HostInsertAd"), nullptr);
        switch (c.answer) {
            // Thirty frames have already played, so the full length from here goes past the end.
            case Answer::Wait: RunSeconds(HostSettings::kVideoSeconds); break;
            case Answer::CloseButton: Overlay("HostVideoOverlay")->FindDeep("closeBtn")->GetComponent<Button>()->Click(); break;
            case Answer::CommandComplete: EXPECT_TRUE(RunScript("video complete")); break;
            case Answer::CommandClose: EXPECT_TRUE(RunScript("video close")); break;
            case Answer::CommandFail: EXPECT_TRUE(RunScript("video fail")); break;
        }
        // Leaves time for the outcome to be delivered and the overlay to be taken down.
        RunFrames(2);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(host->LastToast(), c.toast);
        EXPECT_FALSE(host->VideoPending());
        // The video stops the game, so each way of ending has to restore the scale or the game
        // would stay frozen.
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_EQ(Overlay("HostVideoOverlay"), nullptr);
        EXPECT_FALSE(RunScript("video complete")) << "nothing left to answer";
        // Leaves time for a second outcome, such as the normal end of a video that was closed
        // early, which must not change the count.
        RunSeconds(4);
        EXPECT_EQ(rewards, c.rewards);
    }
}

// A press on the playing video must not reach the screen below it (a second reward request).
TEST_F(DesktopWorld, VideoOverlayTakesThePointer) {
    DesktopHost* host = InstallDesktop("simulated");
    SceneObject* canvas = Scene::Find("MainCanvas");
    SceneObject* under = UIBuild::Stretch(canvas, "UI");
    // Puts the full-screen button behind the overlay that is added later, like a real screen under
    // a video.
    under->SetAsFirstSibling();
    UIBuild::AddImage(under, "");
    int pressedBelow = 0;
    UIBuild::AddButton(under)->AddListener([&] { ++pressedBelow; });
    GameMain::ShowVideo([] {});
    // A press and a release handled one after the other, as in two frames. The flags are cleared
    // in between so that the release is not read as a second press.
    auto tap = [&](Vec2 p) {
        GameInput::pointerPosition = p;
        GameInput::pointerDown = GameInput::pointerHeld = true;
        UISystem::HandlePointer(canvas);
        GameInput::pointerDown = GameInput::pointerHeld = false;
        GameInput::pointerUp = true;
        UISystem::HandlePointer(canvas);
        GameInput::pointerUp = false;
    };
    tap({540, 200});
    EXPECT_EQ(pressedBelow, 0);
    EXPECT_TRUE(host->VideoPending());
    // Aims at the button's real rectangle. That this tap closes the video shows that taps do
    // arrive, so the silence after the first one was the overlay's doing.
    tap(UISystem::ScreenRect(Overlay("HostVideoOverlay")->FindDeep("closeBtn")).Center());
    EXPECT_FALSE(host->VideoPending());
    EXPECT_EQ(pressedBelow, 0);
}

TEST_F(DesktopWorld, FailingAdsAnswerEveryVideoWithFailure) {
    DesktopHost* host = InstallDesktop("fail");
    int rewards = 0;
    GameMain::ShowVideo([&] { ++rewards; });
    EXPECT_EQ(Overlay("HostVideoOverlay"), nullptr);
    // Time for a late reward to turn up; the failure must remain the last word.
    RunSeconds(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(host->LastToast(), "暂时无广告");
    ADManager::instance->showInsert();
    EXPECT_EQ(Overlay("HostInsertAd"), nullptr);
}

TEST_F(DesktopWorld, DefaultsRewardAtOnceAndShowOnlyTheToast) {
    DesktopHost* host = InstallDesktop("");
    EXPECT_EQ(ADManager::instance->ggtype, HostSettings::kDesktopGGtype);
    int rewards = 0;
    GameMain::ShowVideo([&] { ++rewards; });
    // Checked before a frame runs: the reward has to come inside the call.
    EXPECT_EQ(rewards, 1);
    SceneObject* toast = Overlay("HostToast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetComponentInChildren<Label>()->text, "成功获得奖励");
    EXPECT_EQ(host->LastToast(), "成功获得奖励");
    ADManager::instance->showInsert();
    ADManager::instance->showBanner();
    EXPECT_EQ(Overlay("HostInsertAd"), nullptr);
    EXPECT_EQ(Overlay("HostBannerAd"), nullptr);
    // The toast stands for its full time, then fades; a tenth of a second more makes sure that the
    // fade has ended.
    RunSeconds(HostSettings::kToastSeconds + HostSettings::kToastFadeSeconds + 0.1f);
    EXPECT_EQ(Overlay("HostToast"), nullptr);
}

TEST_F(DesktopWorld, SimulatedAdsShowLabelledStandIns) {
    InstallDesktop("simulated");
    ADManager::instance->showInsert();
    ADManager::instance->showBanner();
    ADManager::instance->showNative(100, 200, 300);
    EXPECT_NE(Overlay("HostInsertAd"), nullptr);
    EXPECT_NE(Overlay("HostBannerAd"), nullptr);
    EXPECT_NE(Overlay("HostNativeAd"), nullptr);
    // The native ad goes away on request, the interstitial by itself after its time. Both are
    // checked after the same wait.
    ADManager::instance->hideNative();
    RunSeconds(HostSettings::kInsertSeconds + 0.1f);
    EXPECT_EQ(Overlay("HostInsertAd"), nullptr);
    EXPECT_EQ(Overlay("HostNativeAd"), nullptr);
}

TEST_F(DesktopWorld, StateFieldsShowTheHostAndTheEventsSent) {
    InstallDesktop("simulated");
    // The video is left unanswered on purpose, so that the state reports it as pending.
    GameMain::ShowVideo([] {});
    GameMain::OnUMengEvent("LoadingUI");
    auto state = Automation::State();
    EXPECT_EQ(state["host"]["ggtype"], 2);
    EXPECT_EQ(state["host"]["ads"], "simulated");
    EXPECT_EQ(state["host"]["pendingVideo"], true);
    EXPECT_EQ(state["analytics"], Automation::Json::parse(R"(["LoadingUI"])"));
}

TEST_F(DesktopWorld, EventsAreAppendedAsJsonLines) {
    // The process id keeps test runs at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("verdant-host-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "analytics.jsonl";
    // Events are appended, so lines from an earlier file would spoil the count of two.
    fs::remove(file);
    InstallDesktop("", file.string());
    GameMain::OnUMengEvent("LoadingUI");
    // The quotes in the name have to be escaped, or the line would not parse as JSON below.
    GameMain::OnUMengEvent("Frame_\"odd\"");
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "LoadingUI");
    EXPECT_EQ(lines[1]["event"], "Frame_\"odd\"");
    // The stamp is the current time, so it gets a lower bound that a time counted from start-up
    // would not reach. The exact text is checked below with a fixed stamp.
    EXPECT_GT(lines[0]["t"].get<long long>(), 1700000000LL);
    EXPECT_EQ(DesktopHost::AnalyticsLine(5, "a"), R"({"t": 5, "event": "a"})");
    fs::remove_all(dir);
}

TEST(DesktopHostLocale, LanguageFollowsTheLocale) {
    // Both zh locales give 1, with or without an encoding suffix, and the others fall back to 2.
    const std::pair<const char*, int> cases[] = {{"zh_CN.UTF-8", 1}, {"zh_TW", 1}, {"en_US.UTF-8", 2}, {"C", 2}, {"", 2}};
    for (auto [locale, type] : cases) EXPECT_EQ(DesktopHost::LanguageFromLocale(locale), type) << locale;
}

TEST_F(DesktopWorld, ExitGameQuits) {
    InstallDesktop("");
    // Leaving raises a flag and does not end the process, so the test can go on to check it.
    ADManager::instance->exitGame();
    EXPECT_TRUE(GameInput::quitRequested);
}
}  // namespace
