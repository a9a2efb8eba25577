/*
 * Checks how enemies are pushed apart and which contact callbacks they hear. The first test is a
 * table of small scenes built from game components: each places its objects, runs some frames
 * through the fixture, then reads positions and logged callbacks. The second leaves out scene and
 * callbacks and steps 300 bodies directly in a PhysicsWorld, to measure how far neighbours still
 * overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "TestWorld.h"
#include "platform/Behaviour.h"
#include "platform/Physics2D.h"
#include "platform/Rng.h"

// Enemies' obstacle circles are kept apart by the crowd pass, not by Box2D's solver: these are the
// rules the battle relies on, through the same components the enemies use.

namespace {

namespace L = PhysicsLayer;

// Writes down each callback as its kind and the other side's tag, so order and repeats can be
// compared as a list. Collision stays are not logged, so a lasting contact shows as a single
// CEnter, while a trigger also adds TStay.
class HookLog : public Behaviour {
public:
    std::vector<std::string> calls;
    void OnTriggerEnter(const Collision2D& c) override { calls.push_back("TEnter:" + c.tag); }
    void OnTriggerStay(const Collision2D& c) override { calls.push_back("TStay:" + c.tag); }
    void OnTriggerExit(const Collision2D& c) override { calls.push_back("TExit:" + c.tag); }
    void OnCollisionEnter(const Collision2D& c) override { calls.push_back("CEnter:" + c.tag); }
    void OnCollisionExit(const Collision2D& c) override { calls.push_back("CExit:" + c.tag); }
};

/// An enemy as the game builds one: a body circle on the enemy layer, an obstacle circle on a child.
struct Walker {
    SceneObject* obj;
    Rigidbody2D* rb;
    HookLog* log;
};

Walker MakeWalker(const char* tag, Vec2 pos, float mass = 1, float radius = 0.5f) {
    SceneObject* o = Scene::Create(tag);
    o->tag = tag;
    o->SetPosition(pos);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->mass = mass;
    auto* body = o->AddComponent<CircleCollider2D>();
    body->radius = radius;
    body->SetLayer(L::Enemy);
    // Has to remain the first child, since one case switches it off through GetChild(0). It
    // carries the walker's tag as well, so a callback names the same walker whichever circle was
    // met.
    SceneObject* barrier = o->AddChild("barrier");
    barrier->tag = tag;
    auto* bc = barrier->AddComponent<CircleCollider2D>();
    bc->radius = radius;
    bc->SetLayer(L::EnemyBarrier);
    return {o, rb, o->AddComponent<HookLog>()};
}

// The size is the full width and height around pos. Unlike a walker, the rock gets no Rigidbody2D.
SceneObject* MakeRock(Vec2 pos, Vec2 size) {
    SceneObject* rock = Scene::Create("Rock");
    rock->tag = "Barrier";
    rock->SetPosition(pos);
    auto* box = rock->AddComponent<BoxCollider2D>();
    box->size = size;
    box->SetLayer(L::Barrier);
    return rock;
}

// Measured between centres, not edges: two walkers of radius 0.5 just touch at 1.0.
float Gap(const Walker& a, const Walker& b) { return (a.obj->Position().xy() - b.obj->Position().xy()).Length(); }

class CrowdTest : public PhysicsFixture {};

TEST_F(CrowdTest, CrowdRules) {
    // An ASSERT inside a case returns from that lambda alone, so the cases after it still run.
    struct Case {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"overlapping enemies part within a step and hear each other once",
         [] {
             // Centres 0.3 apart with radii of 0.5 overlap by 0.7. Each walker takes half, which
             // puts A at -0.35 and B at 0.65.
             Walker a = MakeWalker("A", {0, 0}), b = MakeWalker("B", {0.3f, 0});
             RunFrames(1);
             EXPECT_GT(Gap(a, b), 0.98f);
             EXPECT_NEAR(a.obj->Position().x, -0.35f, 0.01f);  // equal masses share the push
             RunFrames(5);
             EXPECT_EQ(a.log->calls, (std::vector<std::string>{"CEnter:B"}));
             b.obj->SetPosition(Vec2{3, 0});
             RunFrames(1);
             EXPECT_EQ(a.log->calls.back(), "CExit:B");
         }},
        {"coincident enemies still part",
         [] {
             // With equal centres there is no direction to push along, so one has to be made up; a
             // NaN from dividing by the zero distance would fail the check below.
             Walker a = MakeWalker("A", {1, 1}), b = MakeWalker("B", {1, 1});
             RunFrames(1);
             EXPECT_GT(Gap(a, b), 0.98f);
         }},
        {"the heavy one barely moves",
         [] {
             // The radii add up to 1.4 and the centres are 1.0 apart, an overlap of 0.4. By mass
             // the boss takes 1/101 of it, about 0.004, and E the rest, ending near 1.396.
             Walker boss = MakeWalker("Boss", {0, 0}, 100, 0.9f), e = MakeWalker("E", {1.0f, 0});
             RunFrames(1);
             EXPECT_NEAR(boss.obj->Position().x, 0, 0.01f);
             EXPECT_GT(e.obj->Position().x, 1.38f);
         }},
        {"a rock stops an enemy the crowd pushes at it",
         [] {
             MakeRock({2, 0}, {1, 6});  // face at x = 1.5
             std::vector<Walker> row;
             // Centres run from 0.5 down to -4.5, each touching the next. The front one can go to
             // 1.0, the rock's face at 1.5 less its own radius.
             for (int i = 0; i < 6; ++i) row.push_back(MakeWalker("E", {0.5f - 1.0f * float(i), 0}));
             for (int f = 0; f < 120; ++f) {
                 // Set again before each step, so the five behind keep pressing for the whole 2 s.
                 for (Walker& w : row) w.rb->SetVelocity({2, 0});
                 RunFrames(1);
             }
             EXPECT_LT(row[0].obj->Position().x, 1.0f + 0.05f);
             EXPECT_EQ(row[0].log->calls.front(), "CEnter:Barrier");
         }},
        {"knock-back moves an enemy out of a packed crowd",
         [] {
             std::vector<Walker> pack;
             for (int y = -1; y <= 1; ++y)
                 for (int x = -1; x <= 1; ++x) pack.push_back(MakeWalker("E", {float(x), float(y)}));
             RunFrames(5);
             // Rows are filled from y = -1 with x from -1 to 1, so index 4 is the walker at (0, 0)
             // with neighbours on all sides.
             Walker& middle = pack[4];
             const Vec2 before = middle.obj->Position().xy();
             for (int f = 0; f < 10; ++f) {
                 // Added anew each frame. At mass 1 one step of it is worth 200 / 60, about 3.3
                 // units/s, and the walkers above must give way for it to become movement.
                 middle.rb->AddForce({0, 200});
                 RunFrames(1);
             }
             EXPECT_GT(middle.obj->Position().y - before.y, 0.5f);
         }},
        {"triggers and the player still meet enemies",
         [] {
             // The two overlap by 0.5 and get pushed apart while A also touches the shot and B is
             // driven towards the player.
             Walker a = MakeWalker("A", {0, 0}), b = MakeWalker("B", {0.5f, 0});
             SceneObject* shot = Scene::Create("Projectile");
             shot->tag = "Projectile";
             shot->SetPosition(Vec2{-0.2f, 0});
             auto* sc = shot->AddComponent<CircleCollider2D>();
             sc->radius = 0.2f;
             sc->isTrigger = true;
             sc->SetLayer(L::Projectile);
             SceneObject* player = Scene::Create("Player");
             player->tag = "Player";
             player->SetPosition(Vec2{1.6f, 0});
             player->AddComponent<Rigidbody2D>();
             player->AddComponent<CircleCollider2D>()->SetLayer(L::Player);
             RunFrames(2);
             // Searched for instead of comparing the whole list, as A and B log each other too.
             EXPECT_NE(std::find(a.log->calls.begin(), a.log->calls.end(), "TEnter:Projectile"), a.log->calls.end());
             EXPECT_NE(std::find(b.log->calls.begin(), b.log->calls.end(), "CEnter:Player"), b.log->calls.end());
         }},
        {"an enemy walks by its velocity; a floating one, its obstacle circle off, walks through the crowd",
         [] {
             Walker walker = MakeWalker("W", {0, 0});
             for (int f = 0; f < 60; ++f) {
                 walker.rb->SetVelocity({1.5f, 0});
                 RunFrames(1);
             }
             // 60 steps of 1/60 s at 1.5 units/s: nothing slows a walker that has no contact.
             EXPECT_NEAR(walker.obj->Position().x, 1.5f, 1e-3f);
             Walker standing = MakeWalker("S", {3, 0}), ghost = MakeWalker("G", {3.2f, 0});
             // The two overlap by 0.8 and would part to 2.6 and 3.6 with this circle on. Their
             // body circles still overlap, so the checks also show that those do not push.
             ghost.obj->GetChild(0)->SetActive(false);
             RunFrames(3);
             EXPECT_NEAR(ghost.obj->Position().x, 3.2f, 1e-4f);
             EXPECT_NEAR(standing.obj->Position().x, 3.0f, 1e-4f);
         }},
        {"the player and an enemy part by their masses",
         [] {
             // At the same height as the player's circle, so the push runs along x alone. The
             // radii add up to 0.8 at a distance of 0.5, an overlap of 0.3.
             Walker e = MakeWalker("E", {0.5f, 0.3f});  // the player's circle sits 0.3 up its body
             SceneObject* player = Scene::Create("Player");
             player->tag = "Player";
             auto* rb = player->AddComponent<Rigidbody2D>();
             rb->mass = 5;
             auto* pc = player->AddComponent<CircleCollider2D>();
             pc->radius = 0.3f;
             pc->offset = {0, 0.3f};
             pc->SetLayer(L::Player);
             RunFrames(1);
             // Both are counted as positive distances, the player going left and the enemy right.
             // With masses 5 and 1 the 0.3 splits into 0.05 and 0.25.
             const float moved = -player->Position().x, pushed = e.obj->Position().x - 0.5f;
             EXPECT_GT(pushed + moved, 0.29f);               // out of the player's circle, but for the slop
             EXPECT_NEAR(pushed, 5 * moved, 0.01f);         // five times the player's share
             EXPECT_EQ(e.log->calls, (std::vector<std::string>{"CEnter:Player"}));
         }},
        {"a shot's trigger on an enemy begins, stays and ends",
         [] {
             Walker e = MakeWalker("E", {0, 0});
             SceneObject* shot = Scene::Create("Projectile");
             shot->tag = "Projectile";
             shot->SetPosition(Vec2{0.6f, 0});
             auto* sc = shot->AddComponent<CircleCollider2D>();
             sc->radius = 0.2f;
             sc->isTrigger = true;
             sc->SetLayer(L::Projectile);
             // The shot reaches 0.7 and stands at 0.6. The first step gives the enter and the
             // second the stay; after the move one step gives the exit and the other adds nothing.
             RunFrames(2);
             shot->SetPosition(Vec2{2, 0});
             RunFrames(2);
             EXPECT_EQ(e.log->calls, (std::vector<std::string>{"TEnter:Projectile", "TStay:Projectile", "TExit:Projectile"}));
         }},
        {"disabling an enemy ends its crowd contacts at once",
         [] {
             Walker a = MakeWalker("A", {0, 0}), b = MakeWalker("B", {0.9f, 0});
             RunFrames(2);
             ASSERT_EQ(a.log->calls, (std::vector<std::string>{"CEnter:B"}));
             b.obj->SetActive(false);
             // Checked before another step runs: the exit is sent from within SetActive. The size
             // check below shows that the next step does not send it again.
             EXPECT_EQ(a.log->calls.back(), "CExit:B");
             RunFrames(1);
             EXPECT_EQ(a.log->calls.size(), 2u);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without both resets, walkers left near the origin by an earlier case would push this
        // one's.
        Scene::Reset();
        Physics2D::Reset();
        c.run();
    }
}

// A late-battle crowd: hundreds walking at the player, a few heavy, from a random spread. What the
// crowd pass leaves is a small overlap between neighbours, never one enemy sunk into another.
TEST(CrowdWorld, ACrowdWalkingAtOnePointKeepsItsOverlapsSmall) {
    PhysicsWorld world;
    // A fixed seed, so each run starts from the same crowd and the limits below judge the same
    // case.
    Rng rng(5);
    constexpr float kRadius = 0.4f;
    std::vector<BodyId> crowd;
    for (int i = 0; i < 300; ++i) {
        BodyDef def;
        // An angle and a distance from the origin. Distances are drawn evenly, so the crowd starts
        // out denser towards the middle.
        const float a = rng.Range(0.0f, 6.2831853f), r = rng.Range(2.0f, 12.0f);
        def.position = {std::cos(a) * r, std::sin(a) * r};
        // Set by hand, as no component is there to do it.
        def.crowd = true;
        BodyId id = world.CreateBody(def);
        ShapeDef shape;
        shape.radius = kRadius;
        shape.category = L::EnemyBarrier;
        shape.mask = L::DefaultMask(L::EnemyBarrier);
        world.AddShape(id, shape);
        // Indexes 0, 50 and so on up to 250: six heavy bodies among 300.
        world.SetMass(id, i % 50 == 0 ? 20.0f : 1.0f);
        crowd.push_back(id);
    }
    // Looks at each pair once and gives the overlap as a share of the radius: centres 0.76 apart
    // are 0.04 too close, which is 0.10. The mean is taken over overlapping pairs alone, so the
    // many distant ones cannot water it down, and is 0 if there are none.
    auto measure = [&](float& worst, float& mean) {
        worst = 0;
        double sum = 0;
        int pairs = 0;
        for (size_t i = 0; i < crowd.size(); ++i)
            for (size_t j = i + 1; j < crowd.size(); ++j) {
                const float d = (world.GetPosition(crowd[i]) - world.GetPosition(crowd[j])).Length();
                if (d >= 2 * kRadius) continue;
                const float overlap = (2 * kRadius - d) / kRadius;
                worst = std::max(worst, overlap);
                sum += overlap;
                ++pairs;
            }
        mean = pairs ? float(sum / pairs) : 0;
    };
    for (int step = 0; step < 900; ++step) {
        // Everyone heads for the origin, aimed afresh each step because pushes move them sideways.
        // 900 steps are 15 s, and the farthest start of 12 units takes 8 s at this speed, so the
        // crowd has time to pack before it is measured.
        for (BodyId id : crowd) world.SetVelocity(id, -world.GetPosition(id).Normalized() * 1.5f);
        world.Step(1.0f / 60.0f);
    }
    float worst = 0, mean = 0;
    measure(worst, mean);
    EXPECT_LT(worst, 0.10f);
    EXPECT_LT(mean, 0.03f);
}

}  // namespace
