/*
 * Checks the component side of physics: how colliders and rigidbodies on scene objects turn into
 * contact hooks, movement and queries. Most tests build objects with MakeCircle, move them or run
 * frames, then compare the hook names gathered by ContactLog with the full expected list, so a
 * missing, extra or misordered call fails. PhysicsFixture installs the physics step before each
 * test and restores the old one after. Several tests destroy or disable objects from inside a
 * hook, where the order in which the two sides hear of a contact is left open.
 */
#include "platform/Physics2D.h"

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "TestWorld.h"
#include "platform/Behaviour.h"

namespace {

namespace L = PhysicsLayer;

/// Records every contact hook as "Hook:otherTag".
class ContactLog : public Behaviour {
public:
    // Grows in step with others: entry i of both lists describes the same call.
    std::vector<std::string> calls;
    std::vector<Collision2D> others;
    std::function<void(const Collision2D&)> onEnter;
    std::vector<std::string>* mirror = nullptr;  ///< outlives the object, for ones that get destroyed

    void OnTriggerEnter(const Collision2D& c) override {
        // The call is recorded before the callback runs, since the callback may destroy or disable
        // one side and set off further hooks. The log then keeps the order in which the hooks
        // arrived.
        Add("TEnter", c);
        if (onEnter) onEnter(c);
    }
    void OnTriggerStay(const Collision2D& c) override { Add("TStay", c); }
    void OnTriggerExit(const Collision2D& c) override { Add("TExit", c); }
    void OnCollisionEnter(const Collision2D& c) override {
        Add("CEnter", c);
        if (onEnter) onEnter(c);
    }
    void OnCollisionExit(const Collision2D& c) override { Add("CExit", c); }

private:
    void Add(const char* hook, const Collision2D& c) {
        calls.push_back(std::string(hook) + ":" + c.tag);
        if (mirror) mirror->push_back(calls.back());
        others.push_back(c);
    }
};

// Plain pointers to what MakeCircle built; nothing here owns them. rb is null when the circle was
// made with Body::None, so only tests that asked for a body may use it.
struct Made {
    SceneObject* obj;
    CircleCollider2D* collider;
    ContactLog* log;
    Rigidbody2D* rb;
};

enum class Body { None, Dynamic, Kinematic };

// The tag doubles as the object's name, and it is what the other side's ContactLog writes down.
// Shape, trigger flag, layer and body type are set before any frame runs, so the first step
// already sees the finished object.
Made MakeCircle(const char* tag, Vec2 pos, float radius, uint16_t layer, bool trigger, Body body,
                SceneObject* parent = nullptr) {
    SceneObject* o = Scene::Create(tag, parent);
    o->tag = tag;
    o->SetPosition(pos);
    auto* c = o->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    c->SetLayer(layer);
    Rigidbody2D* rb = nullptr;
    if (body != Body::None) {
        rb = o->AddComponent<Rigidbody2D>();
        rb->bodyType = body == Body::Dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic;
    }
    return {o, c, o->AddComponent<ContactLog>(), rb};
}

std::vector<std::string> Repeat(const std::string& s, int n) { return std::vector<std::string>(size_t(n), s); }

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class Physics2DTest : public PhysicsFixture {
protected:
    // For tests that loop over cases: SetUp runs once per test, so each pass has to empty the
    // scene and the physics world itself. Pointers from the previous pass must not be used
    // afterwards.
    static void Fresh() {
        Scene::Reset();
        Physics2D::Reset();
    }
};

TEST_F(Physics2DTest, ProjectileMovedThroughEnemyReportsEnterStaysExitOnBothSides) {
    for (Body projectileBody : {Body::None, Body::Kinematic}) {
        SCOPED_TRACE(projectileBody == Body::None ? "no rigidbody" : "kinematic");
        Fresh();
        Made enemy = MakeCircle("Enemy", {0, 0}, 0.5f, L::Enemy, false, Body::Dynamic);
        Made shot = MakeCircle("Projectile", {-3, 0}, 0.2f, L::Projectile, true, projectileBody);
        // Overlapping while |x| < 0.7: five steps at x = -0.5 … 0.5.
        for (float x = -3; x <= 3; x += 0.25f) {
            shot.obj->SetPosition(Vec2{x, 0});
            RunFrames(1);
        }
        // The radii add up to 0.7. The step at -0.5 gives the enter, the four at -0.25, 0, 0.25
        // and 0.5 give stays, and 0.75 gives the exit.
        EXPECT_EQ(shot.log->calls, Join({{"TEnter:Enemy"}, Repeat("TStay:Enemy", 4), {"TExit:Enemy"}}));
        EXPECT_EQ(enemy.log->calls,
                  Join({{"TEnter:Projectile"}, Repeat("TStay:Projectile", 4), {"TExit:Projectile"}}));
        ASSERT_FALSE(enemy.log->others.empty());
        EXPECT_EQ(enemy.log->others[0].gameObject, shot.obj);
        EXPECT_EQ(enemy.log->others[0].collider, shot.collider);
        EXPECT_EQ(shot.log->others[0].collider, enemy.collider);
        // A trigger never pushes.
        EXPECT_EQ(enemy.obj->Position().xy(), (Vec2{0, 0}));
    }
}

TEST_F(Physics2DTest, ChildColliderRidesParentBodyScaledAndReportsToBoth) {
    SceneObject* parent = Scene::Create("Pet");
    parent->tag = "Pet";
    parent->localScale = {2, 2, 1};
    auto* rb = parent->AddComponent<Rigidbody2D>();
    auto* parentLog = parent->AddComponent<ContactLog>();
    SceneObject* reach = parent->AddChild("Reach");
    reach->tag = "Reach";
    reach->localPosition = {2, 0, 0};  // world (4, 0) through the parent's scale
    auto* shape = reach->AddComponent<CircleCollider2D>();
    shape->radius = 0.5f;  // 1 after scaling
    shape->isTrigger = true;
    auto* reachLog = reach->AddComponent<ContactLog>();

    SceneObject* prop = Scene::Create("Prop");
    prop->tag = "Prop";
    prop->SetPosition(Vec2{4.9f, 0});
    auto* box = prop->AddComponent<BoxCollider2D>();
    // The box spans 4.8 to 5.0, and the circle around (4, 0) with radius 1 reaches 5. Without the
    // scaled radius it would end at 4.5, and without the scaled offset at 3, so either mistake
    // would lose the contact.
    box->size = {0.2f, 0.2f};  // near edge at 4.8: inside only the scaled, offset circle
    auto* propLog = prop->AddComponent<ContactLog>();

    RunFrames(2);
    EXPECT_EQ(shape->attachedRigidbody(), rb);
    EXPECT_EQ(reachLog->calls, (std::vector<std::string>{"TEnter:Prop", "TStay:Prop"}));
    // A hit on a child's collider is heard by the child and also by the object holding the
    // rigidbody. The prop, in turn, is told about the child, not the parent.
    EXPECT_EQ(parentLog->calls, reachLog->calls);
    ASSERT_EQ(propLog->calls, (std::vector<std::string>{"TEnter:Reach", "TStay:Reach"}));
    EXPECT_EQ(propLog->others[0].collider, shape);
    EXPECT_EQ(propLog->others[0].gameObject, reach);

    parent->SetPosition(Vec2{-5, 0});  // the child goes with its body
    RunFrames(1);
    EXPECT_EQ(parentLog->calls.back(), "TExit:Prop");
    EXPECT_EQ(propLog->calls.back(), "TExit:Reach");
}

TEST_F(Physics2DTest, KinematicTriggerReportsAgainstStaticShapesButSolidOneIsNotPushed) {
    SceneObject* prop = Scene::Create("Prop");
    prop->tag = "Prop";
    prop->AddComponent<BoxCollider2D>()->SetLayer(L::Prop);
    auto* propLog = prop->AddComponent<ContactLog>();
    Made shot = MakeCircle("Projectile", {0.2f, 0}, 0.2f, L::Projectile, true, Body::Kinematic);
    RunFrames(1);
    EXPECT_EQ(shot.log->calls, (std::vector<std::string>{"TEnter:Prop"}));
    EXPECT_EQ(propLog->calls, (std::vector<std::string>{"TEnter:Projectile"}));

    // Made solid, the kinematic body shoves a dynamic one and is not shoved back.
    shot.collider->isTrigger = false;
    shot.collider->SetLayer(L::Player);
    // Moves the shot well away from the prop, so that the enemy placed next is what it pushes. The
    // centres are 0.5 apart while the radii need 0.7, which leaves an overlap of 0.2 to resolve.
    shot.obj->SetPosition(Vec2{5, 0});
    Made enemy = MakeCircle("Enemy", {5.5f, 0}, 0.5f, L::Enemy, false, Body::Dynamic);
    RunFrames(10);
    EXPECT_EQ(shot.obj->Position().xy(), (Vec2{5, 0}));
    // Full separation would put the enemy at 5.7; the looser bound leaves room for a solver that
    // pushes overlaps apart gradually.
    EXPECT_GT(enemy.obj->Position().x, 5.6f);
}

TEST_F(Physics2DTest, DefaultLayerTableIsSymmetric) {
    const uint16_t layers[] = {L::Player, L::Enemy, L::EnemyBarrier, L::Barrier,
                               L::Projectile, L::Prop, L::Drop, L::BossBullet};
    for (uint16_t a : layers)
        for (uint16_t b : layers) {
            SCOPED_TRACE(std::to_string(a) + " vs " + std::to_string(b));
            // A contact needs both masks to accept the other side. An entry present in only one
            // direction would therefore quietly switch the pair off, and this check names the two
            // layers.
            EXPECT_EQ((L::DefaultMask(a) & b) != 0, (L::DefaultMask(b) & a) != 0);
        }
}

TEST_F(Physics2DTest, LayersDecideWhichTriggersReport) {
    struct Case {
        uint16_t a, b;
        bool touches;
        const char* name;
    } cases[] = {
        {L::Projectile, L::Projectile, false, "projectile-projectile"},
        {L::Projectile, L::Enemy, true, "projectile-enemy"},
        {L::Projectile, L::Prop, true, "projectile-prop"},
        {L::Projectile, L::Barrier, true, "projectile-barrier"},
        {L::Projectile, L::Player, false, "projectile-player"},
        {L::Projectile, L::Drop, false, "projectile-drop"},
        {L::BossBullet, L::Player, true, "bossbullet-player"},
        {L::BossBullet, L::Enemy, false, "bossbullet-enemy"},
        {L::Enemy, L::Player, true, "enemy-player"},
        {L::Enemy, L::Barrier, false, "floating enemy passes rocks"},
        {L::EnemyBarrier, L::Barrier, true, "enemy obstacle-rock"},
        {L::EnemyBarrier, L::EnemyBarrier, true, "enemy obstacle-enemy obstacle"},
        {L::Player, L::Prop, true, "player-prop"},
        {L::Player, L::Drop, false, "player-drop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Made a = MakeCircle("A", {0, 0}, 0.5f, c.a, true, Body::None);
        Made b = MakeCircle("B", {0.2f, 0}, 0.5f, c.b, true, Body::None);
        RunFrames(2);
        // The circles overlap from the start, so two frames give one enter and one stay on each
        // side. A filtered pair must hear nothing.
        EXPECT_EQ(a.log->calls.size(), c.touches ? 2u : 0u);
        EXPECT_EQ(b.log->calls.size(), c.touches ? 2u : 0u);
    }
}

TEST_F(Physics2DTest, DestroyingTheOtherSideInsideEnterIsSafeAndEndsItsContacts) {
    Made enemy = MakeCircle("Enemy", {0, 0}, 0.5f, L::Enemy, false, Body::Dynamic);
    Made first = MakeCircle("Projectile", {0.1f, 0}, 0.2f, L::Projectile, true, Body::None);
    Made second = MakeCircle("Projectile", {-0.1f, 0}, 0.2f, L::Projectile, true, Body::None);
    std::vector<std::string> enemyCalls;
    enemy.log->mirror = &enemyCalls;
    // A hook receives the other party, so when a projectile runs this it destroys the enemy. The
    // enemy's own log goes with it, which is why its calls are mirrored into a vector owned by the
    // test.
    auto kill = [](const Collision2D& c) { c.gameObject->Destroy(); };
    first.log->onEnter = kill;
    second.log->onEnter = kill;

    RunFrames(3);
    // Whichever projectile heard first killed the enemy and was told the contact ended; the
    // other never saw it begin.
    std::vector<std::string> hit{"TEnter:Enemy", "TExit:Enemy"};
    // Both projectiles overlap the enemy, but the order of delivery is not fixed. The test accepts
    // either one as the killer, and demands that exactly one is.
    bool firstHit = first.log->calls == hit, secondHit = second.log->calls == hit;
    EXPECT_NE(firstHit, secondHit);
    EXPECT_TRUE((firstHit ? second : first).log->calls.empty());
    // If it heard the enter before dying, it heard the matching exit too.
    if (!enemyCalls.empty()) {
        EXPECT_EQ(enemyCalls, (std::vector<std::string>{"TEnter:Projectile", "TExit:Projectile"}));
    }
    EXPECT_EQ(Physics2D::World().BodyCount(), 2u);
}

TEST_F(Physics2DTest, ProjectileDestroyingItselfInEnterEndsTheEnemysContact) {
    Made enemy = MakeCircle("Enemy", {0, 0}, 0.5f, L::Enemy, false, Body::Dynamic);
    Made shot = MakeCircle("Projectile", {0.1f, 0}, 0.2f, L::Projectile, true, Body::None);
    SceneObject* shotObj = shot.obj;
    shot.log->onEnter = [shotObj](const Collision2D&) { shotObj->Destroy(); };
    RunFrames(3);
    // The enemy must hear a matched enter and exit although the shot destroyed itself during its
    // own enter, before the step was over.
    EXPECT_EQ(enemy.log->calls, (std::vector<std::string>{"TEnter:Projectile", "TExit:Projectile"}));
    EXPECT_EQ(Physics2D::World().BodyCount(), 1u);
}

TEST_F(Physics2DTest, DisablingOwnColliderInsideEnterLeavesNoEnterAfterTheExit) {
    Made enemy = MakeCircle("Enemy", {0, 0}, 0.5f, L::Enemy, false, Body::Dynamic);
    Made shot = MakeCircle("Projectile", {0.1f, 0}, 0.2f, L::Projectile, true, Body::None);
    CircleCollider2D* shape = shot.collider;
    shot.log->onEnter = [shape](const Collision2D&) { shape->SetEnabled(false); };  // bursts on first hit
    RunFrames(3);
    EXPECT_EQ(shot.log->calls, (std::vector<std::string>{"TEnter:Enemy", "TExit:Enemy"}));
    // Depending on who heard first, the enemy saw the enter too or only the exit; never an enter last.
    ASSERT_FALSE(enemy.log->calls.empty());
    EXPECT_EQ(enemy.log->calls.back(), "TExit:Projectile");
    EXPECT_LE(enemy.log->calls.size(), 2u);

    // The callback has to go first, or the shot would switch its collider off again on the new
    // contact.
    shot.log->onEnter = nullptr;
    shape->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(shot.log->calls.back(), "TEnter:Enemy");
    EXPECT_EQ(enemy.log->calls.back(), "TEnter:Projectile");
}

TEST_F(Physics2DTest, DynamicBodyMovesItsObjectAndFollowsTeleports) {
    SceneObject* holder = Scene::Create("Holder");
    holder->SetPosition(Vec2{10, 5});
    // The mover hangs under a holder that is itself at (10, 5). A body position written back as a
    // local one would put it 10 units off in x, so the checks below also cover the conversion.
    Made mover = MakeCircle("Enemy", {10, 5}, 0.5f, L::Enemy, false, Body::Dynamic, holder);
    mover.rb->mass = 2;
    mover.rb->SetVelocity({3, 0});
    RunFrames(60);
    EXPECT_NEAR(mover.obj->Position().x, 13, 0.01f);
    EXPECT_NEAR(mover.obj->Position().y, 5, 0.01f);
    EXPECT_FLOAT_EQ(Physics2D::World().GetMass(mover.rb->bodyId()), 2);
    EXPECT_NEAR(mover.rb->velocity().x, 3, 1e-4f);

    mover.obj->SetPosition(Vec2{0, 0});  // game code teleports it
    RunFrames(30);
    // The body takes up the new position and keeps its velocity: 3 units a second for half a
    // second gives 1.5.
    EXPECT_NEAR(mover.obj->Position().x, 1.5f, 0.01f);

    // MovePosition has to arrive within a single step, however far the target is here. The
    // velocity check afterwards makes sure that the speed needed for the jump does not stay on the
    // body.
    mover.rb->MovePosition({4, -2});
    RunFrames(1);
    EXPECT_NEAR(mover.obj->Position().x, 4, 1e-3f);
    EXPECT_NEAR(mover.obj->Position().y, -2, 1e-3f);
    EXPECT_NEAR(mover.rb->velocity().x, 3, 1e-4f);  // its own velocity again
}

TEST_F(Physics2DTest, SolidBodyIsStoppedByABarrierAndBothHearIt) {
    Made enemy = MakeCircle("Enemy", {0, 0}, 0.5f, L::EnemyBarrier, false, Body::Dynamic);
    SceneObject* rock = Scene::Create("Rock");
    rock->tag = "Barrier";
    rock->SetPosition(Vec2{2, 0});
    rock->AddComponent<BoxCollider2D>()->SetLayer(L::Barrier);
    auto* rockLog = rock->AddComponent<ContactLog>();
    enemy.rb->SetVelocity({3, 0});
    RunFrames(60);
    EXPECT_NEAR(enemy.obj->Position().x, 1.0f, 0.05f);  // resting against the rock's face at 1.5
    // Unhindered, the enemy would have reached x = 3. A single enter over sixty frames also shows
    // that it stays in touch; bouncing off would add an exit and a second enter.
    EXPECT_EQ(enemy.log->calls, (std::vector<std::string>{"CEnter:Barrier"}));
    EXPECT_EQ(rockLog->calls, (std::vector<std::string>{"CEnter:Enemy"}));
}

TEST_F(Physics2DTest, TakingAPartOutEndsContactsAtOnceAndPuttingItBackRestoresThem) {
    struct Case {
        const char* name;
        // Switches one part of the shot off or on. The rigidbody case dereferences rb, so the shot
        // below must be made with a body.
        std::function<void(Made&, bool)> set;  // (shot, on)
    } cases[] = {
        {"object inactive", [](Made& m, bool on) { m.obj->SetActive(on); }},
        {"collider disabled", [](Made& m, bool on) { m.collider->SetEnabled(on); }},
        {"rigidbody disabled", [](Made& m, bool on) { m.rb->SetEnabled(on); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Made enemy = MakeCircle("Enemy", {0, 0}, 0.5f, L::Enemy, false, Body::Dynamic);
        Made shot = MakeCircle("Projectile", {0.3f, 0}, 0.2f, L::Projectile, true, Body::Kinematic);
        RunFrames(1);
        ASSERT_EQ(enemy.log->calls, (std::vector<std::string>{"TEnter:Projectile"}));
        c.set(shot, false);
        EXPECT_EQ(enemy.log->calls.back(), "TExit:Projectile");  // sent at once, not a step later
        RunFrames(3);
        EXPECT_EQ(enemy.log->calls.size(), 2u);
        c.set(shot, true);
        RunFrames(1);
        EXPECT_EQ(enemy.log->calls.back(), "TEnter:Projectile");
        // Exactly three calls in total: enter, the exit sent by switching off, and a new enter.
        // The frames spent switched off add nothing.
        EXPECT_EQ(enemy.log->calls.size(), 3u);
    }
}

TEST_F(Physics2DTest, ClosestPointThroughTheComponentFollowsTheObject) {
    SceneObject* rock = Scene::Create("Rock");
    rock->SetPosition(Vec2{5, 0});
    auto* box = rock->AddComponent<BoxCollider2D>();
    // The component takes the full size, so this box covers x from 4 to 6 and its near face is at
    // 4.
    box->size = {2, 2};
    SceneObject* ball = Scene::Create("Ball");
    ball->SetPosition(Vec2{0, 5});
    ball->localScale = {2, 2, 1};
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->radius = 1;
    circle->isTrigger = true;

    // Before any step: the shapes are made on demand.
    Vec2 p = box->ClosestPoint({0, 0});
    EXPECT_NEAR(p.x, 4, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    p = circle->ClosestPoint({0, 0});
    // The scale doubles the radius to 2, so the circle around (0, 5) comes down to y = 3.
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 3, 1e-4f);
    EXPECT_EQ(circle->ClosestPoint({0.5f, 4}), (Vec2{0.5f, 4}));  // inside

    rock->SetPosition(Vec2{-5, 0});
    RunFrames(1);
    p = box->ClosestPoint({0, 0});
    EXPECT_NEAR(p.x, -4, 1e-4f);
}

}  // namespace
