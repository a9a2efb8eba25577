/*
 * Drives the ad manager and the components that depend on it against a recording host, which notes
 * each call and stays silent until a test replies in its place. A typical test installs that host
 * with an ad type, makes a request, checks the recorded calls, sends a reply and runs a frame so
 * that the reply is delivered. Type 0 rewards at once and asks the host for nothing, so tests that
 * need a request to go out use another type. The call list, the clock, the scene and
 * ADManager::instance are shared, so a test that installs in a loop uninstalls and resets the
 * scene between rounds.
 */
#include "HostTestSupport.h"
#include "host/ADGGType.h"
#include "host/HostSettings.h"
#include "host/InertEnable.h"
#include "host/loadingEnable.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace {
using ADManagerTest = HostWorld;

// One outcome: the message the host sends, how often the reward must have run after it, and the
// toast that must be the latest by then.
struct VideoCase {
    const char* message;
    int rewards;
    const char* toast;
};

// Every outcome with ads on: the reward runs once or never, only after the message arrives in a
// later frame, and a stray second message grants nothing more.
TEST_F(ADManagerTest, RewardedVideoOutcomesRunTheRewardOnceOrNever) {
    const VideoCase cases[] = {
        {"onVideoComplete", 1, "成功获得奖励"},
        {"onVideoClose", 0, "未观看完整视频无法获得奖励"},
        {"onVideoFailed", 0, "暂时无广告"},
    };
    // One manager serves all three cases, so a callback left over from one video would show up in
    // the next.
    InstallRecording(2);
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.message);
        // Without this the count of showVideo would add up over the cases, and LastToast could
        // find a toast from the case before.
        calls.clear();
        int rewards = 0;
        GameMain::ShowVideo([&] { ++rewards; });
        EXPECT_EQ(Count("showVideo"), 1);
        // Both replies are sent before a frame runs, so one frame delivers them in order and the
        // outcome's toast must be the later one.
        RecordingHost::Reply("onVideoShow");
        RecordingHost::Reply(c.message);
        EXPECT_EQ(rewards, 0) << "answered inside the call";
        RunFrames(1);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(LastToast(), c.toast);
        // A completion that arrives after a close or a failure must not pay, and after a real
        // completion it must not pay twice. Three frames leave time for it to be delivered.
        RecordingHost::Reply("onVideoComplete");
        RunFrames(3);
        EXPECT_EQ(rewards, c.rewards);
    }
}

TEST_F(ADManagerTest, AdsOffCompletesInsideTheButtonHandlerAndShowsNoAds) {
    ADManager* ad = InstallRecording(0);
    ASSERT_EQ(ad->ggtype, 0);
    SceneObject* btnObj = Scene::Create("videoBtn");
    Button* btn = btnObj->AddComponent<Button>();
    bool rewardedInsideHandler = false;
    btn->AddListener([&] {
        bool rewarded = false;
        GameMain::ShowVideo([&] { rewarded = true; });
        // Copied before the handler returns: a reward granted in a later frame would leave the
        // outer flag false.
        rewardedInsideHandler = rewarded;
    });
    btn->Click();
    EXPECT_TRUE(rewardedInsideHandler);
    EXPECT_EQ(LastToast(), "成功获得奖励");

    // Each kind of ad is asked for once. The sum below matches the recorded texts in full, size
    // included, so a zero means that none of these requests reached the host.
    ad->showInsert();
    ad->showInsertCloseSize(40);
    ad->showBanner();
    ad->showNative(0, 0, 100);
    ad->showFullScreenVideo();
    int shown = Count("showVideo") + Count("showInsert") + Count("showInsertSzie 40") + Count("showBanner") +
                Count("showNative") + Count("FullScreenVideo");
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(Log::HistoryContains("==ggtype == 0=="));
    EXPECT_TRUE(Log::HistoryContains("==ggtype=0="));
}

// The interval counts unscaled time, so a zero time scale does not hold it.
TEST_F(ADManagerTest, InterstitialIntervalWithTypeTwo) {
    // insertTimeCount runs down. A request that goes through sets it to the limit of 20, ten
    // seconds bring it to about 10 and the next request is refused; ten more use it up.
    ADManager* ad = InstallRecording(2);
    EXPECT_EQ(ad->insertTimeLimit, 20);
    Time::timeScale = 0;
    ad->showInsert();
    EXPECT_EQ(Count("showInsert"), 1);
    RunSeconds(10);
    Log::ClearHistory();
    ad->showInsert();
    EXPECT_EQ(Count("showInsert"), 1);
    EXPECT_TRUE(Log::HistoryContains("==插屏间隔未到=="));
    // The count falls by one frame's time after another, so it is compared with a tolerance.
    EXPECT_NEAR(ad->insertTimeCount, 10, 0.05);
    RunSeconds(10);
    // The sized request shares the interval with the plain one, and going through starts the count
    // again at 20.
    ad->showInsertCloseSize(30);
    EXPECT_EQ(Count("showInsertSzie 30"), 1);
    EXPECT_FLOAT_EQ(ad->insertTimeCount, 20);
}

// A screen that asks on activation and is hidden before the delay is up.
class AsksOnActivation : public Behaviour {
public:
    // Runs when the component is added to an active object and again at each later activation. The
    // delay must go on after this object is hidden.
    void OnEnable() override { ADManager::instance->ShowInsertDelay(0.8f); }
};

TEST_F(ADManagerTest, DelayedInterstitialFiresAfterItsScreenIsHidden) {
    // Type 3 has an interval of 1 s, short enough that the second activation's ad is not held back
    // by the first one.
    InstallRecording(3);
    SceneObject* screen = Scene::Create("TalentUI");
    screen->AddComponent<AsksOnActivation>();
    // The request is due at 0.8 s. The screen is hidden at 0.3 s, nothing is out at 0.7 s, and at
    // 0.85 s the ad has been shown although the screen is still hidden.
    RunSeconds(0.3f);
    screen->SetActive(false);
    RunSeconds(0.4f);
    EXPECT_EQ(Count("showInsert"), 0);
    RunSeconds(0.15f);
    EXPECT_EQ(Count("showInsert"), 1);
    RunSeconds(2);
    EXPECT_EQ(Count("showInsert"), 1);
    screen->SetActive(true);  // each activation asks again
    RunSeconds(1);
    EXPECT_EQ(Count("showInsert"), 2);
}

TEST_F(ADManagerTest, EnglishRegionForcesTypeThreeAndEnglishToasts) {
    // The host answers 0, which alone would turn ads off; the region overrides it, so the requests
    // below do reach the host.
    ADManager* ad = InstallRecording(0, gnhw::EN);
    EXPECT_FALSE(ad->isGuoNei);
    EXPECT_EQ(ad->ggtype, 3);
    EXPECT_EQ(ad->insertTimeLimit, 1);
    const std::pair<const char*, const char*> cases[] = {
        {"onVideoShow", "Watch the full video for a reward"},
        {"onVideoComplete", "Reward for success"},
        {"onVideoClose", "No reward for not watching full video"},
        {"onVideoFailed", "No advertising for the time being"},
    };
    for (auto [message, toast] : cases) {
        SCOPED_TRACE(message);
        GameMain::ShowVideo([] {});
        RecordingHost::Reply(message);
        RunFrames(1);
        EXPECT_EQ(LastToast(), toast);
    }
    // The calls are not cleared between rounds. The first round announces a video and gives no
    // outcome, yet the next request still goes out, which makes four.
    EXPECT_EQ(Count("showVideo"), 4);
}

// Notes each message with the index it came with, so a test can check both the order and that the
// number given to showVideo comes back.
class Receiver : public ADCallback {
public:
    std::vector<std::string> got;
    void onVideoComplete(int i) override { got.push_back("complete " + std::to_string(i)); }
    void onVideoFailed(int i) override { got.push_back("failed " + std::to_string(i)); }
    void onVideoClose(int i) override { got.push_back("close " + std::to_string(i)); }
    void onVideoShow(int i) override { got.push_back("show " + std::to_string(i)); }
};

TEST_F(ADManagerTest, IndexedRequestsAndOtherMessagesReachTheirReceivers) {
    ADManager* ad = InstallRecording(1);
    Receiver r;
    // The receiver is a local object, so its replies are delivered by the frame below while it
    // still exists.
    ad->showVideo(&r, 7);
    RecordingHost::Reply("onVideoShow");
    RecordingHost::Reply("onVideoClose");
    RunFrames(1);
    EXPECT_EQ(r.got, (std::vector<std::string>{"show 7", "close 7"}));

    int exits = 0, centre = 0;
    // Two callbacks wait at the same time and each is released by its own message; a mix-up would
    // leave one count at 0 or raise the other to 2.
    ad->reigstExitCb([&] { ++exits; });
    ad->enterVivoGameCenter([&] { ++centre; });
    EXPECT_EQ(Count("enterVivoGameCenter"), 1);
    RecordingHost::Reply("enterVivoGameCenterSucccess");
    RecordingHost::Reply("hostExitGame");
    RunFrames(1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(centre, 1);

    // One event leaves three traces: a call to the host, a log line and an entry in the list of
    // sent events.
    GameMain::OnUMengEvent("StartUI");
    EXPECT_EQ(Count("onEvent StartUI"), 1);
    EXPECT_TRUE(Log::HistoryContains("====unit=====onEvent:StartUI"));
    EXPECT_EQ(ADManager::SentEvents(), std::vector<std::string>{"StartUI"});
}

// The start-up logo: shown for 2.5 s in a domestic build, hidden abroad, left alone in an app.
TEST_F(ADManagerTest, StartUpLogoByRegion) {
    // atFirst must hold after the first frame and still at 2.4 s; afterwards is the state once 2.5
    // s have passed.
    struct Case {
        gnhw area;
        bool isApplication;
        bool atFirst, afterwards;
    };
    const Case cases[] = {{gnhw::CN, false, true, false}, {gnhw::APP, false, true, false},
                          {gnhw::EN, false, false, false}, {gnhw::CN, true, true, true}};
    for (const Case& c : cases) {
        // Gives each row its own number: the region times ten, plus one for an app.
        SCOPED_TRACE(int(c.area) * 10 + c.isApplication);
        ADManagerLayout layout = HostBridge::Layout();
        layout.Locale_area = c.area;
        layout.isApplication = c.isApplication;
        HostBridge::Install(AppOptions{}, std::make_unique<RecordingHost>(2, &calls), layout);
        // The logo must be in place before the first frame, in which the manager picks it up as
        // logoimg. InstallRecording runs that frame itself, so the host is installed by hand here.
        SceneObject* logo = Scene::Find("ADManager")->AddChild("Canvas_AD")->AddChild("Image");
        RunFrames(1);
        EXPECT_EQ(ADManager::instance->logoimg.get(), logo);
        EXPECT_EQ(logo->activeSelf(), c.atFirst);
        RunSeconds(2.4f);
        EXPECT_EQ(logo->activeSelf(), c.atFirst);
        RunSeconds(0.2f);
        EXPECT_EQ(logo->activeSelf(), c.afterwards);
        // Each round needs a new manager, and one left in the scene would make the next a
        // duplicate.
        HostBridge::Uninstall();
        Scene::Reset();
    }
}

TEST_F(ADManagerTest, InterstitialOnActivationCountsActivationsSinceStartUp) {
    InstallRecording(3);  // 1 s apart
    ASSERT_EQ(HostSettings::kStartAdtime, 2);
    // The count is static and shared by all objects with this component, so activations from
    // elsewhere would shift the threshold.
    InertEnable::intime = 0;
    SceneObject* a = Scene::Create("PropsUI");
    a->AddComponent<InertEnable>();
    EXPECT_EQ(Count("showInsert"), 0) << "first activation is below startAdtime";
    SceneObject* b = Scene::Create("SigninUI");
    // Adding the component to an active object would run its activation before isdelay is set, so
    // the object is switched off first.
    b->SetActive(false);
    b->AddComponent<InertEnable>()->isdelay = true;
    b->SetActive(true);
    EXPECT_EQ(InertEnable::intime, 2);
    EXPECT_EQ(Count("showInsert"), 0) << "a delayed one asks 0.01 s later";
    RunFrames(1);
    EXPECT_EQ(Count("showInsert"), 1);
    EXPECT_TRUE(Log::HistoryContains("SigninUI==onenable2"));
    // Passes the 1 s interval of type 3. Switching a back on is the third activation, above the
    // threshold of 2, and without a delay the request goes out at once.
    RunSeconds(1.1f);
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(Count("showInsert"), 2);
}

TEST_F(ADManagerTest, AdDependentObjectsHideWithAdsOffAndLoadingHidesAfterTwoSeconds) {
    // Type 0 must hide the button and type 2 must leave it, while the loading screen goes away in
    // both rounds.
    for (int ggtype : {0, 2}) {
        SCOPED_TRACE(ggtype);
        InstallRecording(ggtype);
        SceneObject* videoBtn = Scene::Create("videoBtn");
        videoBtn->AddComponent<ADGGType>();
        SceneObject* loading = Scene::Create("loading");
        loading->AddComponent<loadingEnable>();
        // The button is still visible right after the component is added; the ad type takes effect
        // in the first frame.
        EXPECT_TRUE(videoBtn->activeSelf());
        RunFrames(1);
        EXPECT_EQ(videoBtn->activeSelf(), ggtype != 0);
        // One frame and 1.9 s stay below the two seconds, and 0.2 s more go past them.
        RunSeconds(1.9f);
        EXPECT_TRUE(loading->activeSelf());
        RunSeconds(0.2f);
        EXPECT_FALSE(loading->activeSelf());
        HostBridge::Uninstall();
        Scene::Reset();
    }
}

TEST_F(ADManagerTest, DuplicateAdManagerRemovesItself) {
    ADManager* first = InstallRecording(2);
    // The newcomer's whole object must go, not just its component, and the instance must still
    // point to the first manager.
    Scene::Create("ADManager2")->AddComponent<ADManager>();
    RunFrames(1);
    EXPECT_EQ(ADManager::instance, first);
    EXPECT_EQ(Scene::Find("ADManager2"), nullptr);
}
}  // namespace
