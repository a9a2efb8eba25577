/*
 * Tests rig loading, posing, playback and drawing against small fixture rigs, then parses the rigs
 * and frame sets in the assets folder. The fixture opens the archive, gives one object a
 * SkeletonAnimation and an EventRecorder, and steps the scene at 60 ticks a second, so animation
 * events can be read back in the order they fired. Drawing is checked without a window: a
 * recording renderer keeps the sprite draws, and the tests compare them with positions worked out
 * from the camera or the node rectangle.
 */
#include "platform/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Animator.h"
#include "platform/Archive.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {
// Keeps the sprite draws of a frame; everything else is a no-op.
class RecordingRenderer : public Renderer {
public:
    // The name is copied into a string of its own, so a test can read it after the draw call has
    // ended.
    struct Draw {
        std::string sprite;
        SpriteDraw d;
    };
    std::vector<Draw> draws;
    void BeginFrame(Color) override {}
    void DrawSprite(const SpriteDraw& d) override { draws.push_back({std::string(d.sprite), d}); }
    void DrawSliced(std::string_view, const RectF&, float, float, Color) override {}
    void DrawRect(const RectF&, Color, float) override {}
    void DrawText(const TextDraw&) override {}
    Vec2 MeasureText(std::string_view, float, float) override { return {}; }
    void SetClip(const std::optional<RectF>&) override {}
    void Present() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    // Every name counts as present and has one fixed size, so no image files are needed.
    bool HasSprite(std::string_view) override { return true; }
    Vec2 SpriteSize(std::string_view) override { return {8, 8}; }
    void ToggleFullscreen() override {}
    Vec2 WindowToDesign(Vec2 p) const override { return p; }
};

// Sits on the animated object, where it is told of events by name and keeps them in firing order.
class EventRecorder : public Behaviour {
public:
    std::vector<std::string> log;
    void OnAnimationEvent(const std::string& name) override { log.push_back(name); }
};

class SkeletonTest : public ::testing::Test {
protected:
    // The rig cache is emptied before the archive opens, so a rig left by an earlier test cannot
    // stand in for a fixture file. The asserts are fatal: if one fails, googletest skips the test
    // body, so tests use skel and recorder without checking them.
    void SetUp() override {
        Scene::Reset();
        Skeleton::ClearCache();
        Log::ClearHistory();
        // Quiet does not stop the history from filling, and the test of bad rigs relies on that.
        Log::SetQuiet(true);
        ASSERT_TRUE(Archive::Open(std::string(VERDANT_SOURCE_DIR) + "/tests/fixtures/anim"));
        obj = Scene::Create("figure");
        skel = obj->AddComponent<SkeletonAnimation>();
        recorder = obj->AddComponent<EventRecorder>();
        ASSERT_TRUE(skel->SetSkeleton("Arm"));
    }
    // Objects go first, while the rigs, which Load hands out as plain pointers, are still cached.
    void TearDown() override {
        Scene::Reset();
        Skeleton::ClearCache();
        Archive::Close();
        Log::SetQuiet(false);
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Scene::Tick(1 / 60.f, 1 / 60.f);
    }

    // Plain pointers to things the scene owns; they are dead after Scene::Reset.
    SceneObject* obj = nullptr;
    SkeletonAnimation* skel = nullptr;
    EventRecorder* recorder = nullptr;
};

TEST_F(SkeletonTest, PoseInterpolatesKeysAndCarriesChildrenWithTheirParent) {
    const Skeleton* rig = Skeleton::Load("Arm");
    struct Case {
        float time;
        float upperDeg;
        float lowerLocalX, lowerScaleX;
    };
    // The lower bone slides and stretches from 1 to 2 while the upper one turns to 90 degrees. At
    // 0.5 s that gives x = 1.5 * cos 45 = 1.06 and y = 1 + 1.06 = 2.06 for the lower bone. Time 3
    // lies past the last key and holds the values of time 1.
    const Case cases[] = {{0, 0, 1, 1}, {0.5f, 45, 1.5f, 1.5f}, {1, 90, 2, 2}, {3, 90, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        std::vector<Affine> pose = rig->Pose("swing", c.time);
        ASSERT_EQ(pose.size(), 3u);
        // Pose entries already include the parent's transform: the upper bone turns about a fixed
        // (0, 1), and the lower bone's position is measured from the rig, not from its parent.
        const Affine& upper = pose[1];
        const Affine& lower = pose[2];
        EXPECT_NEAR(upper.Position().x, 0, 1e-5f);
        EXPECT_NEAR(upper.Position().y, 1, 1e-5f);
        EXPECT_NEAR(upper.RotationDeg(), c.upperDeg, 1e-3f);
        float r = c.upperDeg * kDeg2Rad;
        EXPECT_NEAR(lower.Position().x, c.lowerLocalX * std::cos(r), 1e-4f);
        EXPECT_NEAR(lower.Position().y, 1 + c.lowerLocalX * std::sin(r), 1e-4f);
        EXPECT_NEAR(lower.RotationDeg(), c.upperDeg, 1e-3f) << "the child turns with its parent";
        EXPECT_NEAR(lower.Scale().x, c.lowerScaleX, 1e-4f);
        EXPECT_NEAR(lower.Scale().y, 1, 1e-4f);
    }
    std::vector<Affine> setup = rig->Pose("none", 0.5f);
    EXPECT_NEAR(setup[2].Position().x, 1, 1e-5f) << "no animation: the set-up pose";
}

TEST_F(SkeletonTest, LoopingEventsFireOncePerCrossingAcrossTheLoopPoint) {
    ASSERT_TRUE(skel->SetAnimation(0, "swing", true));
    // swing loops after 1 s, so the time wraps to 0.2 s: Early has fired again past the loop
    // point, Late is not due yet.
    RunFrames(72);  // 1.2 s
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"Early", "Late", "Early"}));
    EXPECT_NEAR(skel->AnimationTime(), 0.2f, 1e-3f);

    recorder->log.clear();
    // The step runs from 0.2 s to 2.7 s, across two loop points. Late comes first because the
    // playhead already stands past Early.
    skel->timeScale = 150;  // one 2.5 s tick: each event once, in crossing order
    RunFrames(1);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"Late", "Early"}));
}

TEST_F(SkeletonTest, OnceAnimationCompletesHoldsItsEndAndCallsBackOnce) {
    std::vector<std::string> completed;
    skel->onComplete = [&](const std::string& a) { completed.push_back(a); };
    ASSERT_TRUE(skel->SetAnimation(0, "wave", false));
    // 20 ticks, a third of a second, stop short of the end. The 40 after them run past it, so a
    // repeated callback or event would show up as an extra entry.
    RunFrames(20);
    EXPECT_FALSE(skel->IsComplete());
    RunFrames(40);
    EXPECT_TRUE(skel->IsComplete());
    EXPECT_EQ(skel->CurrentAnimation(), "wave");
    EXPECT_EQ(completed, (std::vector<std::string>{"wave"}));
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"Peak", "Done"}));
    EXPECT_NEAR(skel->CurrentPose()[1].RotationDeg(), 0, 1e-3f);
}

TEST_F(SkeletonTest, TimeScaleZeroFreezesAndQueuedAnimationFollows) {
    ASSERT_TRUE(skel->SetAnimation(0, "wave", false));
    ASSERT_TRUE(skel->AddAnimation(0, "swing", true, 0));
    skel->timeScale = 0;
    RunFrames(60);
    EXPECT_TRUE(recorder->log.empty());
    EXPECT_FLOAT_EQ(skel->AnimationTime(), 0);
    skel->timeScale = 1;
    skel->GetCurrent(0)->timeScale = 0;  // the entry's own scale freezes as well
    RunFrames(10);
    EXPECT_FLOAT_EQ(skel->AnimationTime(), 0);
    skel->GetCurrent(0)->timeScale = 1;
    // About 0.52 s outlasts wave, so the queued entry takes over with no further call.
    RunFrames(31);
    EXPECT_EQ(skel->CurrentAnimation(), "swing");
}

TEST_F(SkeletonTest, UnknownAnimationAndBadRigsAreReported) {
    EXPECT_FALSE(skel->SetAnimation(0, "dance", true));
    // Asked twice on purpose: the refusal repeats, the warning must not.
    EXPECT_FALSE(skel->SetAnimation(0, "dance", true));
    int warnings = 0;
    for (auto& line : Log::History()) warnings += line.text.find("\"dance\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    struct Case {
        const char* rig;
        const char* field;
    };
    // Each field is the path that the log line must name, down to the faulty entry. Indices count
    // from 0, so rotate[1] is the second key.
    const Case cases[] = {
        {"Missing", "missing"},
        {"BadBone", "slots[0].bone"},
        {"BadKey", "animations.spin.bones.root.rotate[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rig);
        Log::ClearHistory();
        auto* s = Scene::Create(c.rig)->AddComponent<SkeletonAnimation>();
        EXPECT_FALSE(s->SetSkeleton(c.rig));
        // Counted before the SetAnimation call below, so the single line can come only from the
        // failed load.
        ASSERT_EQ(Log::History().size(), 1u);
        EXPECT_TRUE(Log::HistoryContains(std::string("rigs/") + c.rig + ".json"));
        EXPECT_TRUE(Log::HistoryContains(c.field)) << Log::History()[0].text;
        EXPECT_FALSE(s->SetAnimation(0, "idle", true));
    }
}

TEST_F(SkeletonTest, DrawsSlotsInOrderThroughTheCameraAndMirrorsWhenFlipped) {
    SceneObject* camObj = Scene::Create("camera");
    auto* cam = camObj->AddComponent<Camera>();
    obj->SetPosition(Vec2{1, 0});
    RecordingRenderer r;
    skel->Draw(r, *cam);
    ASSERT_EQ(r.draws.size(), 2u);
    float k = cam->PixelsPerUnit();
    // body (order 1) first, centred half a unit above the root
    EXPECT_NEAR(r.draws[0].d.position.x, kDesignWidth / 2 + 1 * k, 0.01f);
    // Screen y grows downward, so half a unit up is subtracted.
    EXPECT_NEAR(r.draws[0].d.position.y, kDesignHeight / 2 - 0.5f * k, 0.01f);
    // hand: lower bone at (1, 1), sprite centre 0.5 further along x
    EXPECT_NEAR(r.draws[1].d.position.x, kDesignWidth / 2 + 2.5f * k, 0.01f);
    EXPECT_NEAR(r.draws[1].d.size.x, 0.4f * k, 0.01f);
    EXPECT_FALSE(r.draws[1].d.flipX);

    r.draws.clear();
    // Mirrors about the object's own x of 1: the hand's centre, 1.5 units to the right of it,
    // moves 1.5 to the left, to 1 - 1.5 = -0.5.
    skel->flipX = true;
    skel->flashAmount = 0.5f;
    skel->Draw(r, *cam);
    ASSERT_EQ(r.draws.size(), 2u);
    EXPECT_NEAR(r.draws[1].d.position.x, kDesignWidth / 2 - 0.5f * k, 0.01f);
    EXPECT_TRUE(r.draws[1].d.flipX);
    // fmod keeps the sign of its first argument, so 360 is added first; angles of 0, 360 and -360
    // then all read as 0.
    EXPECT_NEAR(std::fmod(r.draws[1].d.angleDeg + 360, 360), 0, 1e-3f);
    EXPECT_FLOAT_EQ(r.draws[1].d.flashAmount, 0.5f);
}

TEST_F(SkeletonTest, UISkeletonFitsTheRigIntoTheNodeRect) {
    SceneObject* node = Scene::Create("figureNode");
    node->EnsureRect();
    auto* ui = node->AddComponent<UISkeleton>();
    ASSERT_TRUE(ui->SetSkeleton("Arm"));
    UINodeFrame f;
    f.xform.origin = {100, 200};
    // The node covers x 100 to 400 and y 200 to 500. Draw positions are centres, hence the half
    // sizes in the bounds below.
    f.size = {300, 300};
    RecordingRenderer r;
    ui->Draw(r, f);
    ASSERT_EQ(r.draws.size(), 2u);
    for (auto& d : r.draws) {
        EXPECT_GE(d.d.position.x - d.d.size.x / 2, 100 - 0.01f);
        EXPECT_LE(d.d.position.x + d.d.size.x / 2, 400 + 0.01f);
        EXPECT_GE(d.d.position.y - d.d.size.y / 2, 200 - 0.01f);
        EXPECT_LE(d.d.position.y + d.d.size.y / 2, 500 + 0.01f);
    }
    // The set-up box is 2.2 x 1.1 units, so the width limits: 300 / 2.2 px per unit.
    EXPECT_NEAR(r.draws[0].d.size.x, 300 / 2.2f, 0.01f);
}
TEST(ShippedAnimationAssets, EveryRigAndFrameSetParses) {
    // This test does not use the fixture, so it empties the caches itself; a fixture rig of the
    // same name could otherwise be returned in place of the file meant here.
    Skeleton::ClearCache();
    AnimationSet::ClearCache();
    Log::ClearHistory();
    ASSERT_TRUE(Archive::Open(std::string(VERDANT_SOURCE_DIR) + "/assets"));
    auto stem = [](const std::string& file) { return file.substr(0, file.size() - 5); };  // drop ".json"
    int count = 0;
    for (const std::string& f : Archive::List("rigs")) {
        SCOPED_TRACE(f);
        EXPECT_NE(Skeleton::Load(stem(f)), nullptr);
        ++count;
    }
    for (const std::string& f : Archive::List("anims")) {
        SCOPED_TRACE(f);
        EXPECT_NE(AnimationSet::Load(stem(f)), nullptr);
        ++count;
    }
    // Without this an empty listing would pass, as neither loop would check anything.
    EXPECT_GT(count, 0);
    Skeleton::ClearCache();
    AnimationSet::ClearCache();
    Archive::Close();
}
}  // namespace
