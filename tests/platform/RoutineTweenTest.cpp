/*
 * Checks that coroutine waits and tweens advance by a fixed number of ticks, so their timing can
 * be asserted exactly instead of measured. A small behaviour marks the frame at which each wait
 * resumes, and the tests step the world with RunFrames and compare those marks. The tween tests
 * read the target's transform and a counter raised by the completion callback.
 */
#include "TestWorld.h"
#include "platform/Behaviour.h"
#include "platform/Tween.h"

namespace {
class Timed : public Behaviour {
public:
    std::vector<std::pair<std::string, int64_t>> marks;
    Routine Waits() {
        marks.emplace_back("begin", Time::frameCount);
        co_await WaitSeconds(0.5f);
        marks.emplace_back("scaled", Time::frameCount);
        co_await WaitRealSeconds(3.0f);
        marks.emplace_back("real", Time::frameCount);
        co_await NextFrame();
        marks.emplace_back("next", Time::frameCount);
    }
};

using Routines_ = TestWorld;

TEST_F(Routines_, WaitsCountFromTheNextTickAndRealSecondsAreTicksHeadless) {
    auto* t = Scene::Create("t")->AddComponent<Timed>();
    t->StartRoutine(t->Waits());
    ASSERT_EQ(t->marks.size(), 1u);  // runs at once up to its first wait
    RunFrames(400);
    ASSERT_EQ(t->marks.size(), 4u);
    EXPECT_EQ(t->marks[1].second, 30);        // 0.5 s
    EXPECT_EQ(t->marks[2].second, 30 + 180);  // 3 real seconds = 180 ticks
    EXPECT_EQ(t->marks[3].second, 211);
}

TEST_F(Routines_, TimeScaleZeroHoldsScaledWaitsAndDeactivationStopsThem) {
    auto* t = Scene::Create("t")->AddComponent<Timed>();
    t->StartRoutine(t->Waits());
    // The 100 ticks at scale 0 add nothing to the 0.5 s wait, so it still needs all 30 ticks
    // afterwards: 29 leave one mark, the 30th adds the second.
    Time::timeScale = 0;
    RunFrames(100);
    EXPECT_EQ(t->marks.size(), 1u);
    Time::timeScale = 1;
    RunFrames(29);
    EXPECT_EQ(t->marks.size(), 1u);
    RunFrames(1);
    EXPECT_EQ(t->marks.size(), 2u);
    t->gameObject()->SetActive(false);
    RunFrames(300);
    EXPECT_EQ(t->marks.size(), 2u);
    EXPECT_EQ(Routines::Count(), 0u);
    t->gameObject()->SetActive(true);
    EXPECT_EQ(t->StartRoutine(t->Waits()) != 0, true);
}

TEST_F(Routines_, TweenReachesTargetCallsBackOnceAndFollowsTimeScale) {
    SceneObject* o = Scene::Create("o");
    o->localScale = {0, 1, 1};
    int done = 0;
    Tween::ScaleX(o, 1, 0.2f).OnComplete([&] { ++done; });
    Time::timeScale = 0;
    RunFrames(30);
    EXPECT_EQ(o->localScale.x, 0);
    Time::timeScale = 1;
    // 0.2 s is 12 ticks, so 11 fall just short and the next one lands on the target.
    RunFrames(11);
    EXPECT_LT(o->localScale.x, 1);
    EXPECT_EQ(done, 0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(o->localScale.x, 1);
    RunFrames(10);
    EXPECT_EQ(done, 1);
}

TEST_F(Routines_, UnscaledTweenIgnoresTimeScaleAndDestroyedTargetDropsTween) {
    SceneObject* o = Scene::Create("o");
    int done = 0;
    Tween::MoveLocal(o, {10, 0, 0}, 1.0f).SetUnscaled().OnComplete([&] { ++done; });
    Time::timeScale = 0;
    RunFrames(60);
    EXPECT_FLOAT_EQ(o->localPosition.x, 10);
    EXPECT_EQ(done, 1);

    SceneObject* p = Scene::Create("p");
    Tween::MoveLocal(p, {10, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    Time::timeScale = 1;
    // Ten of the 60 ticks pass before the target goes. The 100 that follow would have reached the
    // end, so done staying at 1 shows that the callback was dropped with the tween.
    RunFrames(10);
    p->Destroy();
    RunFrames(100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tween::Count(), 0u);
}
}  // namespace
