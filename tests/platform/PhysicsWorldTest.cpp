/*
 * Tests the physics world directly, through body and shape ids, without scene objects. Each test
 * builds a small world, advances it in fixed steps and reads the events of the last step, often as
 * a whole timeline such as "TriggerBegin@8". A fixture with a touching pair repeats its tests for
 * a trigger on a static body and one on a sensor body, since the two are handled differently but
 * have to report alike. Further tests cover filters, queries, resizing, forces and bit-exact
 * repeatability.
 */
#include "platform/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr float kDt = 1.0f / 60.0f;
using Kind = ContactEvent::Kind;

// Zero stands for no body or no shape: the world returns it for dead ids, as the destroy test
// checks.
struct Thing {
    BodyId body = 0;
    ShapeId shape = 0;
};

Thing Add(PhysicsWorld& world, BodyKind kind, Vec2 pos, ShapeDef shape) {
    BodyDef bd;
    bd.kind = kind;
    bd.position = pos;
    Thing t;
    t.body = world.CreateBody(bd);
    t.shape = world.AddShape(t.body, shape);
    return t;
}

ShapeDef Circle(float r, uint64_t user = 0, bool trigger = false) {
    ShapeDef s;
    s.type = ShapeDef::Type::Circle;
    s.radius = r;
    s.userData = user;
    s.isTrigger = trigger;
    return s;
}

// Takes half extents, so {1, 1} makes a box two units wide and two tall.
ShapeDef Box(Vec2 half, uint64_t user = 0, bool trigger = false) {
    ShapeDef s;
    s.type = ShapeDef::Type::Box;
    s.halfSize = half;
    s.userData = user;
    s.isTrigger = trigger;
    return s;
}

// The switch has no default case, which lets the compiler warn when a new kind is added without a
// name. The final return covers values outside the enum.
const char* Name(Kind k) {
    switch (k) {
        case Kind::TriggerBegin: return "TriggerBegin";
        case Kind::TriggerStay: return "TriggerStay";
        case Kind::TriggerEnd: return "TriggerEnd";
        case Kind::CollisionBegin: return "CollisionBegin";
        case Kind::CollisionEnd: return "CollisionEnd";
    }
    return "?";
}

/// "Kind@step" for every event of every step, to compare whole timelines at once.
struct Timeline {
    std::vector<std::string> entries;
    void Record(int step, const std::vector<ContactEvent>& events) {
        for (const auto& e : events) entries.push_back(std::string(Name(e.kind)) + "@" + std::to_string(step));
    }
};

// Uses EXPECT rather than ASSERT so that a failure reports both axes and the test carries on.
void ExpectNear(Vec2 actual, Vec2 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

}  // namespace

// The circle (r 0.25) moves 0.1 per step from x=-2 through a 2x2 sensor box at the origin:
// it first overlaps after step 8 (x=-1.2) and has left after step 33 (x=1.3).
TEST(PhysicsWorldTest, CircleThroughSensorGivesBeginStaysEnd) {
    PhysicsWorld world;
    Thing sensor = Add(world, BodyKind::Static, {0, 0}, Box({1, 1}, 11, true));
    Thing ball = Add(world, BodyKind::Dynamic, {-2, 0}, Circle(0.25f, 22));
    world.SetVelocity(ball.body, {6, 0});

    Timeline timeline;
    std::vector<std::string> expected{"TriggerBegin@8"};
    for (int step = 9; step <= 32; ++step) expected.push_back("TriggerStay@" + std::to_string(step));
    expected.push_back("TriggerEnd@33");

    // Runs on past the expected end at step 33, so a late or repeated event would also show up in
    // the timeline.
    for (int step = 1; step <= 45; ++step) {
        world.Step(kDt);
        timeline.Record(step, world.Events());
        for (const auto& e : world.Events()) {
            // A pair is reported with the smaller shape id first, whichever shape moved. The user
            // values have to follow their own shapes: 11 belongs to the sensor and 22 to the ball.
            EXPECT_EQ(std::min(sensor.shape, ball.shape), e.shapeA);
            EXPECT_EQ(std::max(sensor.shape, ball.shape), e.shapeB);
            EXPECT_EQ(e.shapeA == sensor.shape ? 11u : 22u, e.userA);
            EXPECT_EQ(e.shapeB == sensor.shape ? 11u : 22u, e.userB);
        }
    }
    EXPECT_EQ(expected, timeline.entries);
    ExpectNear(world.GetVelocity(ball.body), {6, 0});  // a sensor never pushes
}

TEST(PhysicsWorldTest, SolidBodiesReportBeginAndEndButNoStays) {
    PhysicsWorld world;
    Thing a = Add(world, BodyKind::Dynamic, {-2.05f, 0}, Circle(0.5f, 1));
    Thing b = Add(world, BodyKind::Dynamic, {2.05f, 0}, Circle(0.5f, 2));
    world.SetVelocity(a.body, {6, 0});
    world.SetVelocity(b.body, {-6, 0});

    Timeline timeline;
    for (int step = 1; step <= 30; ++step) {
        world.Step(kDt);
        timeline.Record(step, world.Events());
    }
    // The 3.1 gap closes by 0.2 a step: they first touch after step 16, then the solver stops them.
    EXPECT_EQ(std::vector<std::string>{"CollisionBegin@16"}, timeline.entries);
    // The bodies must still be on their own sides; a contact that was reported but not solved
    // would let them swap places.
    EXPECT_LT(world.GetPosition(a.body).x, world.GetPosition(b.body).x);
    EXPECT_NEAR(world.GetVelocity(a.body).x, 0, 1e-3f);

    world.SetVelocity(a.body, {-6, 0});
    world.SetVelocity(b.body, {6, 0});
    // Entries are cleared and steps count from 1 again. Moving apart must end the contact on the
    // very first step, and nothing may follow in the other nine.
    timeline.entries.clear();
    for (int step = 1; step <= 10; ++step) {
        world.Step(kDt);
        timeline.Record(step, world.Events());
    }
    EXPECT_EQ(std::vector<std::string>{"CollisionEnd@1"}, timeline.entries);
}

TEST(PhysicsWorldTest, FilterNeedsBothSidesToAccept) {
    struct Case {
        const char* name;
        uint16_t catA, maskA, catB, maskB;
        bool touches;
    };
    // In the second case A's mask 0xFFFF takes in B's category 2, but B's mask lacks bit 1, which
    // is A's category. One refusal is enough to block the pair. The casts bring the inverted ints
    // back to 16 bits, as braces do not allow narrowing.
    const Case cases[] = {
        {"projectiles skip projectiles", 2, uint16_t(~2), 2, uint16_t(~2), false},
        {"only one side accepts", 1, 0xFFFF, 2, uint16_t(~1), false},
        {"both accept", 1, 2, 2, 1, true},
    };
    for (bool trigger : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (trigger ? " (trigger)" : " (solid)"));
            PhysicsWorld world;
            ShapeDef sa = Circle(0.5f, 0, trigger);
            sa.category = c.catA;
            sa.mask = c.maskA;
            ShapeDef sb = Circle(0.5f);
            sb.category = c.catB;
            sb.mask = c.maskB;
            Thing a = Add(world, BodyKind::Dynamic, {0, 0}, sa);
            Add(world, BodyKind::Dynamic, {0.3f, 0}, sb);
            // Counted over five steps, so a contact that came a step late would still be noticed.
            size_t count = 0;
            for (int i = 0; i < 5; ++i) {
                world.Step(kDt);
                count += world.Events().size();
            }
            EXPECT_EQ(c.touches, count > 0);
            // Filtered-out solids pass through each other unpushed.
            if (!c.touches) ExpectNear(world.GetPosition(a.body), {0, 0});
        }
    }
}

TEST(PhysicsWorldTest, SetShapeFilterStopsAndRestartsContacts) {
    PhysicsWorld world;
    Thing sensor = Add(world, BodyKind::Static, {0, 0}, Box({1, 1}, 0, true));
    Add(world, BodyKind::Dynamic, {0, 0}, Circle(0.25f));
    world.Step(kDt);
    ASSERT_EQ(1u, world.Events().size());

    // A mask of 0 accepts nothing. Neither body moves in this test, so the end here and the begin
    // further down come from the filter change alone.
    world.SetShapeFilter(sensor.shape, 1, 0);
    world.Step(kDt);
    ASSERT_EQ(1u, world.Events().size());
    EXPECT_EQ(Kind::TriggerEnd, world.Events()[0].kind);
    world.Step(kDt);
    EXPECT_TRUE(world.Events().empty());

    world.SetShapeFilter(sensor.shape, 1, 0xFFFF);
    world.Step(kDt);
    ASSERT_EQ(1u, world.Events().size());
    EXPECT_EQ(Kind::TriggerBegin, world.Events()[0].kind);
}

// The touching box is a trigger on a Box2D body, or on a sensor body the world only queries: both
// must tell the same story.
class PhysicsWorldTouching : public ::testing::TestWithParam<BodyKind> {
protected:
    // Leaves the pair one begin and one stay into its contact, with the stay still in the event
    // list. The tests start from that state. The sensor is added first and so has the lower shape
    // id, which makes it shapeA in its pairs.
    void SetUp() override {
        sensor = Add(world, GetParam(), {0, 0}, Box({1, 1}, 7, true));
        ball = Add(world, BodyKind::Dynamic, {0, 0}, Circle(0.25f, 8));
        world.Step(kDt);
        ASSERT_EQ(1u, world.Events().size());
        ASSERT_EQ(Kind::TriggerBegin, world.Events()[0].kind);
        world.Step(kDt);
        ASSERT_EQ(1u, world.Events().size());
        ASSERT_EQ(Kind::TriggerStay, world.Events()[0].kind);
    }

    // Call it right after the change that breaks the contact. It demands exactly one end on the
    // next step, still carrying both user values although a shape may be gone by then, and silence
    // for three steps after that.
    void ExpectSingleEndNextStep() {
        world.Step(kDt);
        ASSERT_EQ(1u, world.Events().size());
        const ContactEvent& e = world.Events()[0];
        EXPECT_EQ(Kind::TriggerEnd, e.kind);
        EXPECT_EQ(7u + 8u, e.userA + e.userB);
        EXPECT_NE(e.userA, e.userB);
        for (int i = 0; i < 3; ++i) {
            world.Step(kDt);
            EXPECT_TRUE(world.Events().empty());
        }
    }

    PhysicsWorld world;
    Thing sensor, ball;
};

TEST_P(PhysicsWorldTouching, DestroyGivesOneEndInNextEventsAndKillsTheIds) {
    // A copy, so it can be compared with the list as it stands after the body has been destroyed.
    const std::vector<ContactEvent> before = world.Events();
    world.DestroyBody(ball.body);
    // The list the caller may be iterating is left alone until the next step.
    ASSERT_EQ(before.size(), world.Events().size());
    EXPECT_EQ(Kind::TriggerStay, world.Events()[0].kind);
    // The body is gone from the count at once, while the end event waits for the next step.
    EXPECT_EQ(1u, world.BodyCount());
    ExpectSingleEndNextStep();

    // Dead ids do nothing and read as defaults; new ids never reuse them.
    world.DestroyBody(ball.body);
    world.SetVelocity(ball.body, {1, 1});
    world.SetCircleRadius(ball.shape, 3);
    EXPECT_FALSE(world.IsEnabled(ball.body));
    EXPECT_EQ(Vec2{}, world.GetPosition(ball.body));
    EXPECT_EQ(0u, world.BodyOf(ball.shape));
    EXPECT_EQ(0u, world.ShapeUserData(ball.shape));
    EXPECT_EQ(0u, world.AddShape(ball.body, Circle(1)));
    Thing fresh = Add(world, BodyKind::Dynamic, {5, 5}, Circle(0.5f));
    // Ids only grow here, so an old id kept by a caller cannot come to mean a newer body or shape.
    EXPECT_GT(fresh.body, ball.body);
    EXPECT_GT(fresh.shape, ball.shape);
}

TEST_P(PhysicsWorldTouching, DestroyingEveryoneWhileReadingEventsIsSafe) {
    // Walks the live list on purpose, with no copy made first. Destroying bodies must not change
    // that list, and losing both sides of the same pair must still produce one end, not two.
    for (const ContactEvent& e : world.Events()) {
        world.DestroyBody(world.BodyOf(e.shapeA));
        world.DestroyBody(world.BodyOf(e.shapeB));
    }
    EXPECT_EQ(0u, world.BodyCount());
    ExpectSingleEndNextStep();
}

TEST_P(PhysicsWorldTouching, RemoveShapeGivesEnd) {
    // The shape id dies immediately, but the end of its contact is reported with the next step,
    // just as when a body is destroyed.
    world.RemoveShape(sensor.shape);
    EXPECT_EQ(0u, world.BodyOf(sensor.shape));
    ExpectSingleEndNextStep();
}

TEST_P(PhysicsWorldTouching, DisableGivesEndAndNoMoreStaysUntilEnabled) {
    world.SetEnabled(ball.body, false);
    EXPECT_FALSE(world.IsEnabled(ball.body));
    ExpectSingleEndNextStep();

    // Enabling starts a new contact: the pair still overlaps, yet the first event has to be a
    // begin and not a continued stay.
    world.SetEnabled(ball.body, true);
    world.Step(kDt);
    ASSERT_EQ(1u, world.Events().size());
    EXPECT_EQ(Kind::TriggerBegin, world.Events()[0].kind);
}

// Ends held since the last step come first, then the step's own begins, then stays by shape id.
TEST_P(PhysicsWorldTouching, EventOrderIsPendingThenStepThenSortedStays) {
    // Both new circles lie inside the sensor box but clear of the ball and of each other. The
    // distances to the ball are 0.6 and about 0.71, against radius sums of 0.5 and 0.35, so only
    // contacts with the sensor occur.
    Thing second = Add(world, BodyKind::Dynamic, {0.6f, 0}, Circle(0.25f));
    Thing third = Add(world, BodyKind::Dynamic, {-0.5f, 0.5f}, Circle(0.1f));
    world.Step(kDt);  // two new begins, one stay
    world.DestroyBody(ball.body);
    world.Step(kDt);
    const auto& ev = world.Events();
    ASSERT_EQ(3u, ev.size());
    EXPECT_EQ(Kind::TriggerEnd, ev[0].kind);
    EXPECT_EQ(Kind::TriggerStay, ev[1].kind);
    EXPECT_EQ(Kind::TriggerStay, ev[2].kind);
    // The sensor has the lowest id, so shapeB is the circle, and the earlier circle comes first.
    EXPECT_EQ(second.shape, ev[1].shapeB);
    EXPECT_EQ(third.shape, ev[2].shapeB);
}

// A sensor body carries triggers only: this one is for the Box2D side.
class PhysicsWorldTouchingBox2D : public PhysicsWorldTouching {};
// Tests written for the base fixture are not repeated under this name; only those declared for
// this suite run, and with the static body alone.
INSTANTIATE_TEST_SUITE_P(SensorSide, PhysicsWorldTouchingBox2D, ::testing::Values(BodyKind::Static));

TEST_P(PhysicsWorldTouchingBox2D, TurningTriggerSolidEndsTheOverlapAndBeginsACollision) {
    // The ball now reaches down to y = 0.95 and the box up to 1, a shallow overlap of 0.05 that
    // still counts as touching once the box turns solid.
    world.SetTransform(ball.body, {0, 1.2f}, 0);  // still overlapping the box edge
    world.Step(kDt);
    world.SetShapeTrigger(sensor.shape, false);
    world.Step(kDt);
    ASSERT_EQ(2u, world.Events().size());
    // The same two shapes change from overlap to collision within one step. The old contact has to
    // be closed before the new one opens.
    EXPECT_EQ(Kind::TriggerEnd, world.Events()[0].kind);
    EXPECT_EQ(Kind::CollisionBegin, world.Events()[1].kind);
}

TEST_P(PhysicsWorldTouching, DisablingTheSensorSideEndsTooAndItMovesByTransformOnly) {
    world.SetVelocity(sensor.body, {50, 0});  // nothing for a sensor body; a static one ignores it too
    world.SetEnabled(sensor.body, false);
    ExpectSingleEndNextStep();
    world.SetEnabled(sensor.body, true);
    world.Step(kDt);
    ASSERT_EQ(1u, world.Events().size());
    EXPECT_EQ(Kind::TriggerBegin, world.Events()[0].kind);
    // Had the velocity of 50 been applied, the body would have moved away by now.
    ExpectNear(world.GetPosition(sensor.body), {0, 0});
}

// The last argument gives the two variants readable suffixes in place of numbers.
INSTANTIATE_TEST_SUITE_P(SensorSide, PhysicsWorldTouching, ::testing::Values(BodyKind::Static, BodyKind::Sensor),
                         [](const auto& info) { return info.param == BodyKind::Sensor ? "SensorBody" : "Box2DBody"; });

// A sensor body teleported 0.1 a step from x=-2 through a 2x2 box at the origin, as the game moves
// its shots: the same begin, stays and end whatever the box stands on, a sensor body included.
TEST(PhysicsWorldTest, TeleportedSensorBodyOverlapsEveryKindAndHonoursFilters) {
    struct Case {
        const char* name;
        BodyKind other;
        uint16_t otherMask;
        bool touches;
    };
    const Case cases[] = {
        {"static box", BodyKind::Static, 0xFFFF, true},
        {"dynamic box", BodyKind::Dynamic, 0xFFFF, true},
        {"sensor box", BodyKind::Sensor, 0xFFFF, true},
        {"sensor box that refuses it", BodyKind::Sensor, 0, false},
        {"dynamic box that refuses it", BodyKind::Dynamic, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        // Only the box on a sensor body is a trigger; the static and dynamic ones are solid. The
        // shot is a trigger in each case, so it must meet solid shapes and other triggers alike.
        ShapeDef box = Box({1, 1}, 11, c.other == BodyKind::Sensor);
        box.mask = c.otherMask;
        Thing target = Add(world, c.other, {0, 0}, box);
        Thing shot = Add(world, BodyKind::Sensor, {-2, 0}, Circle(0.25f, 22, true));
        Timeline timeline;
        for (int step = 1; step <= 45; ++step) {
            // The position is computed from the step number rather than added up, so rounding
            // errors do not build up and shift the first or last touching step.
            world.SetTransform(shot.body, {-2 + 0.1f * float(step), 0}, 0);
            world.Step(kDt);
            timeline.Record(step, world.Events());
            for (const auto& e : world.Events()) {
                EXPECT_EQ(std::min(target.shape, shot.shape), e.shapeA);
                EXPECT_EQ(e.shapeA == target.shape ? 11u : 22u, e.userA);
            }
        }
        std::vector<std::string> expected;
        if (c.touches) {
            // Overlapping from x=-1.2 (step 8) to x=1.2 (step 32).
            expected.push_back("TriggerBegin@8");
            for (int step = 9; step <= 32; ++step) expected.push_back("TriggerStay@" + std::to_string(step));
            expected.push_back("TriggerEnd@33");
        }
        // For a box that refuses the shot, expected is empty, so a single stray event fails the
        // case.
        EXPECT_EQ(expected, timeline.entries);
        ExpectNear(world.GetPosition(target.body), {0, 0});  // nobody was pushed
    }
}

TEST(PhysicsWorldTest, SensorBodyShapesAnswerQueriesAndResize) {
    PhysicsWorld world;
    Thing shot = Add(world, BodyKind::Sensor, {3, 0}, Circle(0.5f, 5, true));
    ExpectNear(world.ClosestPoint(shot.shape, {0, 0}), {2.5f, 0});
    // The query reaches x = 2.6 and the circle starts at 2.5. No step has run yet: queries must
    // see a sensor body as soon as it is added.
    EXPECT_EQ(std::vector<ShapeId>{shot.shape}, world.OverlapCircle({2, 0}, 0.6f));
    world.SetCircleRadius(shot.shape, 1.2f);
    // With the new radius the circle begins at 1.8 and the query ends at 1.9. At the old radius it
    // would begin at 2.5 and be missed.
    EXPECT_EQ(std::vector<ShapeId>{shot.shape}, world.OverlapCircle({1.5f, 0}, 0.4f));
    world.SetEnabled(shot.body, false);
    EXPECT_TRUE(world.OverlapCircle({3, 0}, 1).empty());
}

TEST(PhysicsWorldTest, ClosestPointOfBoxAndCircle) {
    PhysicsWorld world;
    BodyDef bd;
    bd.kind = BodyKind::Static;
    bd.position = {2, 3};
    bd.angleDeg = 90;
    BodyId boxBody = world.CreateBody(bd);
    ShapeId box = world.AddShape(boxBody, Box({1, 0.5f}));  // turned: 0.5 wide, 1 tall
    ShapeDef off = Circle(1);
    // The offset is in the body's own space and is added to its position: (-2, -1) plus (0, 1).
    off.offset = {0, 1};
    ShapeId circle = Add(world, BodyKind::Static, {-2, -1}, off).shape;  // centred on (-2, 0)

    struct Case {
        ShapeId shape;
        Vec2 point, expected;
    };
    // The turned box covers x 1.5 to 2.5 and y 2 to 4. For the circle, the point (1, 4) lies (3,
    // 4) from the centre at distance 5, so the nearest point is (0.6, 0.8) away from it. Points
    // inside come back unchanged.
    const Case cases[] = {
        {box, {5, 3}, {2.5f, 3}},          // beside a face
        {box, {4, 6}, {2.5f, 4}},          // past a corner
        {box, {2.2f, 3.5f}, {2.2f, 3.5f}}, // inside
        {circle, {-2, 3}, {-2, 1}},
        {circle, {1, 4}, {-2 + 0.6f, 0.8f}},
        {circle, {-1.5f, 0.2f}, {-1.5f, 0.2f}},  // inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " point " << c.point.x << "," << c.point.y);
        ExpectNear(world.ClosestPoint(c.shape, c.point), c.expected);
    }
}

TEST(PhysicsWorldTest, OverlapCircleIsExactFilteredAndSorted) {
    PhysicsWorld world;
    ShapeDef boxDef = Box({0.5f, 0.5f});
    boxDef.category = 2;
    ShapeId box = Add(world, BodyKind::Static, {2, 0}, boxDef).shape;  // created first, reaches x=1.5
    ShapeId near = Add(world, BodyKind::Dynamic, {0, 0}, Circle(0.5f)).shape;
    // Its centre is about 0.74 from the query's centre, so its edge is about 0.69 away and outside
    // the radius of 0.6. A test of bounding boxes alone would wrongly include it.
    Add(world, BodyKind::Static, {1.5f, 0.55f}, Circle(0.05f));  // inside the query's box, not its circle
    Thing disabled = Add(world, BodyKind::Dynamic, {1, 0}, Circle(0.5f));
    // The disabled circle sits right at the query's centre, so it would surely be found if
    // disabled bodies were not skipped.
    world.SetEnabled(disabled.body, false);
    ShapeId trigger = Add(world, BodyKind::Static, {1, -0.5f}, Circle(0.2f, 0, true)).shape;

    struct Case {
        uint16_t mask;
        std::vector<ShapeId> expected;
    };
    // Results come in order of shape id, which here is the order of creation. Only the box has
    // category 2, and no shape has 4, so the last query is empty.
    const Case cases[] = {
        {0xFFFF, {box, near, trigger}},
        {2, {box}},
        {4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(c.expected, world.OverlapCircle({1, 0}, 0.6f, c.mask));
    }
}

TEST(PhysicsWorldTest, ResizingAShapeTakesEffectAtOnce) {
    PhysicsWorld world;
    Add(world, BodyKind::Static, {0, 0}, Box({1, 1}, 0, true));
    Thing ball = Add(world, BodyKind::Dynamic, {2, 0}, Circle(0.25f));
    world.SetMass(ball.body, 3);
    world.Step(kDt);
    EXPECT_TRUE(world.Events().empty());
    EXPECT_TRUE(world.OverlapCircle({3, 0}, 0.1f).empty());

    // The ball grows from x 1.75 to 2.25 into 0.5 to 3.5. The query sees this at once, while the
    // overlap with the sensor box is reported by the next step.
    world.SetCircleRadius(ball.shape, 1.5f);
    EXPECT_EQ(std::vector<ShapeId>{ball.shape}, world.OverlapCircle({3, 0}, 0.1f));
    world.Step(kDt);
    ASSERT_EQ(1u, world.Events().size());
    EXPECT_EQ(Kind::TriggerBegin, world.Events()[0].kind);
    EXPECT_FLOAT_EQ(3, world.GetMass(ball.body));  // an explicit mass survives the resize

    ShapeDef boxDef = Box({0.5f, 0.5f});
    boxDef.offset = {1, 0};
    ShapeId box = Add(world, BodyKind::Static, {10, 0}, boxDef).shape;
    // The offset must survive the resize: the centre stays at x = 11, so a half width of 2 puts
    // the right face at 13.
    world.SetBoxHalfSize(box, {2, 1});
    ExpectNear(world.ClosestPoint(box, {20, 0}), {13, 0});
    ExpectNear(world.ClosestPoint(box, {11, 5}), {11, 1});
}

TEST(PhysicsWorldTest, VelocityAndForceMoveBodies) {
    PhysicsWorld world;
    Thing a = Add(world, BodyKind::Dynamic, {0, 0}, Circle(0.5f));
    // A circle of radius 0.5 has an area of about 0.785, so mass follows area at a density of 1
    // until SetMass replaces it. Adding a shape later must not bring the computed mass back.
    EXPECT_NEAR(3.14159f * 0.25f, world.GetMass(a.body), 1e-4f);
    world.SetMass(a.body, 2);
    EXPECT_FLOAT_EQ(2, world.GetMass(a.body));
    world.AddShape(a.body, Circle(0.2f));
    EXPECT_FLOAT_EQ(2, world.GetMass(a.body));

    world.AddForce(a.body, {4, 0});
    world.Step(kDt);
    // Force 4 on mass 2 gives an acceleration of 2, applied for one step of 1/60 s.
    ExpectNear(world.GetVelocity(a.body), {2 * kDt, 0}, 1e-6f);
    world.Step(kDt);  // the force was used up by the last step
    ExpectNear(world.GetVelocity(a.body), {2 * kDt, 0}, 1e-6f);

    Thing b = Add(world, BodyKind::Kinematic, {0, 10}, Circle(0.5f));
    world.SetVelocity(b.body, {3, -1});
    for (int i = 0; i < 60; ++i) world.Step(kDt);
    // Sixty steps make one second, so the body moves by exactly its velocity, from (0, 10) to (3,
    // 9).
    ExpectNear(world.GetPosition(b.body), {3, 9}, 1e-3f);

    world.SetTransform(b.body, {-4, 1}, 45);
    ExpectNear(world.GetPosition(b.body), {-4, 1});
    EXPECT_NEAR(45, world.GetAngleDeg(b.body), 1e-4f);
}

namespace {
// Builds its own world on each call, so two runs share no state. Forty bodies start in five rows
// of eight and are pulled towards a static box at the origin for 300 steps, which crowds them
// against it and each other.
std::vector<Vec2> RunCrowd() {
    PhysicsWorld world;
    Add(world, BodyKind::Static, {0, 0}, Box({1.5f, 1.5f}));
    std::vector<BodyId> crowd;
    for (int i = 0; i < 40; ++i) {
        BodyDef bd;
        bd.position = {float(i % 8) * 1.1f - 4, float(i / 8) * 1.1f + 4};
        bd.linearDamping = 0.5f;
        // The remainders mix the variants: every other body has fixed rotation, every fourth is a
        // crowd body, and every third is a box instead of a circle.
        bd.fixedRotation = i % 2 == 0;
        bd.crowd = i % 4 == 0;  // both kinds of dynamic body, beside each other
        BodyId id = world.CreateBody(bd);
        world.AddShape(id, i % 3 ? Circle(0.4f) : Box({0.3f, 0.4f}));
        crowd.push_back(id);
    }
    for (int step = 0; step < 300; ++step) {
        // The pull is twice the distance to the origin. Forces last for one step only, so they are
        // added again before each one.
        for (BodyId id : crowd) world.AddForce(id, (Vec2{0, 0} - world.GetPosition(id)) * 2.0f);
        world.Step(kDt);
    }
    std::vector<Vec2> positions;
    for (BodyId id : crowd) positions.push_back(world.GetPosition(id));
    return positions;
}
}  // namespace

TEST(PhysicsWorldTest, SameInputsGiveBitIdenticalPositions) {
    std::vector<Vec2> first = RunCrowd(), second = RunCrowd();
    ASSERT_EQ(first.size(), second.size());
    // Compares raw bytes, so even a difference in the last bit of one coordinate fails. A
    // tolerance would hide small drifts that grow over a longer run.
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(Vec2)));
    EXPECT_NE(first[0], (Vec2{-4, 4}));  // the crowd actually moved
}
