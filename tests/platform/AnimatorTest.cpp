/*
 * Plays animation sets from tests/fixtures/anim through whole scene ticks and checks which sprite
 * shows, which events are heard and when a state ends. The fixture opens the archive before it
 * names a controller, as sets are read from there. Events come back through a recorder on the
 * animator's own object, which writes into a vector the fixture holds. Expected frames follow from
 * counting ticks of 1/60 s against frames of 0.1 s.
 */
#include "platform/Animator.h"

#include <gtest/gtest.h>

#include "platform/Archive.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/WorldRender.h"

namespace {
// Writes every animation event it receives; may react to one by deactivating or replaying.
class EventRecorder : public Behaviour {
public:
    // Not owned, and must be set before the first event, since the handler writes through it.
    std::vector<std::string>* log = nullptr;
    std::string deactivateOn, playOnceOn;
    void OnAnimationEvent(const std::string& name) override {
        // Logged before any reaction, so the event that triggers a deactivation or replay is
        // itself on record.
        log->push_back(name);
        if (name == deactivateOn) gameObject()->SetActive(false);
        if (name == playOnceOn) gameObject()->GetComponent<Animator>()->Play("Once");
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Reset();
        // A loaded set stays cached, a failed one too, so each test needs an empty cache to load
        // and report afresh.
        AnimationSet::ClearCache();
        Log::ClearHistory();
        // Quiet does not stop the history, which the tests for bad sets and unknown states read.
        Log::SetQuiet(true);
        ASSERT_TRUE(Archive::Open(std::string(VERDANT_SOURCE_DIR) + "/tests/fixtures/anim"));
        obj = Scene::Create("walker");
        renderer = obj->AddComponent<SpriteRenderer>();
        anim = obj->AddComponent<Animator>();
        recorder = obj->AddComponent<EventRecorder>();
        recorder->log = &events;
        anim->SetController("Walker");
    }
    void TearDown() override {
        Scene::Reset();
        AnimationSet::ClearCache();
        Archive::Close();
        Log::SetQuiet(false);
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Scene::Tick(1 / 60.f, 1 / 60.f);
    }

    SceneObject* obj = nullptr;
    SpriteRenderer* renderer = nullptr;
    Animator* anim = nullptr;
    EventRecorder* recorder = nullptr;
    std::vector<std::string> events;
};

// Walk loops over four frames. 59 ticks are 0.983 s, so the tenth frame, index 9, shows: 9 mod 4 =
// 1, fx/a1. Step0 sits on frame 0 and Step2 on frame 2, so indexes 0, 2, 4, 6 and 8 raise five
// events.
TEST_F(AnimatorTest, StartsInDefaultStateAndFiresEachFrameEventOncePerCrossing) {
    EXPECT_EQ(anim->CurrentState(), "Walk");
    EXPECT_TRUE(events.empty()) << "frame-0 events wait for the first Update";
    // 10 fps at 60 ticks/s: a frame every 6 ticks; 59 ticks show frames 0..9.
    RunFrames(59);
    EXPECT_EQ(events, (std::vector<std::string>{"Step0", "Step2", "Step0", "Step2", "Step0"}));
    EXPECT_EQ(anim->CurrentSprite(), "fx/a1");
    EXPECT_EQ(renderer->sprite, "fx/a1");
    // Not wrapped at the loop's end: 0.983 s over a 0.4 s loop gives about 2.46.
    EXPECT_NEAR(anim->NormalizedTime(), 59 / 60.f / 0.4f, 1e-3f) << "loops count up";
    EXPECT_FALSE(anim->IsFinished());
}

TEST_F(AnimatorTest, OneLongTickRaisesEveryCrossedFrameOnceInOrder) {
    struct Case {
        // A tick is 1/60 s, so speed / 60 is the seconds crossed. 600 gives 10 s and ends on index
        // 100; the last loop's worth is 97..100, where 98 falls on frame 2 (Step2) and 100 on
        // frame 0 (Step0).
        float speed;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {21.0f, {"Step0", "Step2"}},           // 0.35 s: frames 0..3 in one tick
        {30.0f, {"Step2", "Step0"}},           // 0.5 s, frames 0..5: over a loop, so its last loop's worth
        {600.0f, {"Step2", "Step0"}},          // 10 s: still each frame once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        events.clear();
        anim->Play("Walk");
        anim->speed = c.speed;
        RunFrames(1);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(AnimatorTest, NonLoopingStateHoldsLastFrameAndReportsFinished) {
    anim->Play("Once");
    EXPECT_EQ(renderer->size, Vec2(2, 3)) << "the state's size applies to the renderer";
    RunFrames(13);  // 0.22 s: third frame showing, not yet over (the state lasts 0.3 s)
    EXPECT_EQ(anim->CurrentSprite(), "fx/b2");
    EXPECT_FALSE(anim->IsFinished());
    EXPECT_EQ(events, (std::vector<std::string>{"Mid", "Last"}));
    // 19 ticks in all make 0.317 s, past the state's 0.3 s, so the end event is raised while the
    // last sprite stays.
    RunFrames(6);
    EXPECT_TRUE(anim->IsFinished());
    // Held at 1 where 0.317 / 0.3 would give 1.06; a looping state's value goes on growing.
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 1.0f);
    EXPECT_EQ(renderer->sprite, "fx/b2");
    EXPECT_EQ(events, (std::vector<std::string>{"Mid", "Last", "End"})) << "the end event fires once";
}

TEST_F(AnimatorTest, SpeedZeroFreezesFramesAndEvents) {
    anim->speed = 0;
    RunFrames(30);
    EXPECT_EQ(anim->CurrentSprite(), "fx/a0");
    EXPECT_TRUE(events.empty());
    // The frame-0 event was held back, not lost: it comes with the first tick that moves time.
    anim->speed = 1;
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Step0"}));
}

TEST_F(AnimatorTest, HandlerThatDeactivatesStopsDispatch) {
    std::vector<std::string> second;
    // Added after the first recorder. Its empty log shows that the active state is checked between
    // listeners too, not just between events.
    auto* other = obj->AddComponent<EventRecorder>();
    other->log = &second;
    recorder->deactivateOn = "Deactivate";
    anim->Play("Quit");
    RunFrames(12);
    EXPECT_EQ(events, (std::vector<std::string>{"Deactivate"}));
    EXPECT_TRUE(second.empty()) << "no behaviour hears an event after the object went inactive";
    EXPECT_FALSE(obj->activeSelf());
}

TEST_F(AnimatorTest, HandlerThatPlaysAnotherStateDropsTheRestOfTheOldOne) {
    // Play is called here from inside the dispatch of Switch's own event, so the animator has to
    // leave the old state's events at once.
    recorder->playOnceOn = "PlayOnce";
    anim->Play("Switch");
    RunFrames(6);  // frame 1 of Switch begins
    EXPECT_EQ(events, (std::vector<std::string>{"PlayOnce"}));
    EXPECT_EQ(anim->CurrentState(), "Once");
    RunFrames(6);
    EXPECT_EQ(events, (std::vector<std::string>{"PlayOnce", "Mid"}));
}

TEST_F(AnimatorTest, UnknownStateKeepsCurrentAndWarnsOnce) {
    anim->Play("Once");
    // 0.117 s, so frame 1 shows; a restart would be seen as fx/b0.
    RunFrames(7);
    anim->Play("Fly");
    anim->Play("Fly");
    EXPECT_EQ(anim->CurrentState(), "Once");
    EXPECT_EQ(anim->CurrentSprite(), "fx/b1") << "the current state was not restarted";
    int warnings = 0;
    for (auto& line : Log::History()) warnings += line.text.find("\"Fly\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, BadOrMissingSetLogsFileAndFieldAndIdles) {
    struct Case {
        const char* set;
        const char* field;
    };
    const Case cases[] = {
        {"Missing", "missing"},
        {"BadFps", "states.Idle.fps"},
        {"BadEvent", "states.Idle.events[0].frame"},
        {"BadDefault", "default"},
        {"BadJson", "JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        Log::ClearHistory();
        auto* a = Scene::Create(c.set)->AddComponent<Animator>();
        a->SetController(c.set);
        std::string file = std::string("anims/") + c.set + ".json";
        ASSERT_EQ(Log::History().size(), 1u);
        EXPECT_EQ(Log::History()[0].level, Log::Level::Error);
        EXPECT_TRUE(Log::HistoryContains(file));
        EXPECT_TRUE(Log::HistoryContains(c.field)) << Log::History()[0].text;
        // With no usable set, Play finds no state and logs nothing: the history still holds one
        // line at the end of the case.
        a->Play("Idle");
        RunFrames(3);
        EXPECT_EQ(a->CurrentState(), "");
        EXPECT_EQ(a->CurrentSprite(), "");
        Scene::Create("again")->AddComponent<Animator>()->SetController(c.set);
        EXPECT_EQ(Log::History().size(), 1u) << "a failed set is cached, not re-reported";
    }
}

TEST_F(AnimatorTest, ReactivationRestartsDefaultUnlessPlayedWhileInactive) {
    anim->Play("Once");
    RunFrames(30);
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(anim->CurrentState(), "Walk");
    obj->SetActive(false);
    // A Play on an inactive object is kept, and wins over the default state at the next
    // activation.
    anim->Play("Once");
    obj->SetActive(true);
    EXPECT_EQ(anim->CurrentState(), "Once");
    EXPECT_EQ(anim->CurrentSprite(), "fx/b0");
}

TEST_F(AnimatorTest, ImageAnimatorDrivesImageOnUnscaledTime) {
    SceneObject* icon = Scene::Create("icon");
    icon->EnsureRect();
    auto* image = icon->AddComponent<Image>();
    auto* a = icon->AddComponent<ImageAnimator>();
    a->SetController("Walker");
    EXPECT_EQ(image->sprite, "fx/a0");
    // Six ticks are 0.1 s, one frame of Walk, and at time scale 0 they count for the UI animator
    // but not for the world one.
    Time::timeScale = 0;
    RunFrames(6);
    EXPECT_EQ(image->sprite, "fx/a1");
    EXPECT_EQ(renderer->sprite, "fx/a0") << "the world animator runs on scaled time";
}
}  // namespace
