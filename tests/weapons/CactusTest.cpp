/*
 * Checks where the cactus weapon places its needles, which way they fly and turn, and how many
 * hits each one lasts. A test sets the weapon's values and the player's facing, calls Attack, then
 * steps frames until the wanted number of needles is in the air. Evolved needles change their
 * angle in flight, so the fixture notes each heading on the frame of firing and the tests compare
 * later angles with it. Contacts are mostly handed to the needle directly, which leaves the
 * physics out of the durability checks.
 */
#include <cmath>

#include "PlantWeaponFixture.h"
#include "weapons/CactusBullet.h"
#include "weapons/CactusWeapon.h"

namespace {
class CactusTest : public PlantWeaponFixture<CactusWeapon> {
protected:
    /// Runs until the volley has fired `n` needles in all (one every AtkInterval), noting each
    /// needle's heading on the frame it was fired.
    void RunUntilFired(size_t n) {
        // The guard ends the wait after 600 frames if the volley stops short, and the check below
        // then reports the count. Active needles are counted, so those already fired must still be
        // in flight.
        for (int guard = 0; guard < 600 && Active<CactusBullet>().size() < n; ++guard) {
            RunFrames(1);
            auto active = Active<CactusBullet>();
            // Begins at the first needle not yet noted, so each one is recorded once. The index
            // matches the needle only while Active returns them in firing order.
            for (size_t i = startAngle.size(); i < active.size(); ++i) startAngle.push_back(active[i]->angle);
        }
        ASSERT_EQ(Active<CactusBullet>().size(), n);
    }
    std::vector<float> startAngle;
    static void ExpectNear(Vec2 got, Vec2 want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
    }
};

TEST_F(CactusTest, BurstsOfThreeSideBySideAheadOfThePlayerAndTheFourthStartsAFreshBurst) {
    weapon->weaponInfo.Count = 4;
    weapon->weaponInfo.Speed = 0;  // needles stay where they were placed
    // Length 2 on purpose: the needle must still appear 1 ahead and fly along {0, 1}, so the
    // facing is brought to unit length.
    player().orientation = {0, 2};
    weapon->Attack();
    RunUntilFired(1);
    // A turn after the first needle moves neither the burst's side spots nor the burst direction...
    player().orientation = {-1, 0};
    // The three spots stay on the first facing: centre, then 0.2 to either side. Only the flight
    // direction follows the turn to {-1, 0}, which is 180 degrees.
    RunUntilFired(3);
    auto n = Active<CactusBullet>();
    ExpectNear(n[0]->gameObject()->Position().xy(), {0, 1});
    ExpectNear(n[1]->gameObject()->Position().xy(), {-0.2f, 1});
    ExpectNear(n[2]->gameObject()->Position().xy(), {0.2f, 1});
    // ...but every needle flies along the facing at its own firing time.
    ExpectNear(n[0]->orientation, {0, 1});
    ExpectNear(n[1]->orientation, {-1, 0});
    EXPECT_NEAR(n[2]->angle, 180, 1e-3f);
    player().orientation = {1, 0};
    RunUntilFired(4);
    // The fourth needle begins a new burst, so it takes the centre spot and the facing of that
    // moment, {1, 0}.
    ExpectNear(Active<CactusBullet>()[3]->gameObject()->Position().xy(), {1, 0});
    EXPECT_FALSE(weapon->isAtking);
    EXPECT_EQ(weapon->shots, 4);
}

TEST_F(CactusTest, EvolvedVolleyOfSixWeavesStraightClockwiseCounterClockwiseAndFromTheSides) {
    Evolve();
    ASSERT_EQ(weapon->weaponInfo.WeaponType, WeaponType::Super_Knife);
    weapon->weaponInfo.Count = 6;
    player().orientation = {1, 0};
    weapon->Attack();
    RunUntilFired(6);
    auto n = Active<CactusBullet>();
    for (CactusBullet* b : n) EXPECT_TRUE(b->isEvolution);
    EXPECT_FALSE(n[0]->isNeedRotate);
    EXPECT_NEAR(n[0]->angle, 0, 1e-3f);
    // The even needles after the first start straight along the facing and turn away from it, in
    // opposite directions.
    for (size_t i : {2u, 4u}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(n[i]->isNeedRotate);
        EXPECT_EQ(n[i]->isLeftRotate, i == 2) << "2 turns clockwise, 4 counter-clockwise";
        EXPECT_GE(n[i]->randomAngle, 50);
        EXPECT_LE(n[i]->randomAngle, 79);
    }
    for (size_t i : {1u, 3u, 5u}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(n[i]->isNeedRotate);
        // Started 45° to one side, turning back across the facing.
        EXPECT_NEAR(std::fabs(startAngle[i]), 45, 1e-3f);
        // A positive starting angle lies to the left of a facing along +x, so a clockwise turn
        // brings the needle back across it.
        EXPECT_EQ(n[i]->isLeftRotate, startAngle[i] > 0) << "a needle from the left turns clockwise";
    }
    for (size_t i : {0u, 2u, 4u}) EXPECT_NEAR(startAngle[i], 0, 1e-3f) << i;
    const float before = n[2]->angle;
    RunSeconds(0.5f);
    // Here randomAngle acts as degrees per second, and clockwise lowers the angle. Half a second
    // turns the needle by 25 to 39.5 degrees, and the tolerance takes up the frame steps.
    EXPECT_NEAR(n[2]->angle, before - 0.5f * n[2]->randomAngle, 0.5f);
}

TEST_F(CactusTest, ANeedlePiercesUntilItsDurabilityIsSpentAndPropsNeverSpendIt) {
    SceneObject* prop = Scene::Create("prop");
    prop->tag = "Prop";
    auto* shape = prop->AddComponent<CircleCollider2D>();
    int opened = 0;
    // A static hook that counts opened props. The lambda refers to a local variable, so the hook
    // is cleared before the test returns.
    BaseBullet::openProp = [&](SceneObject*) { ++opened; };
    for (int durability : {1, 3}) {
        SCOPED_TRACE(durability);
        weapon->weaponInfo.Durability = durability;
        weapon->weaponInfo.Count = 1;
        weapon->Attack();
        RunUntilFired(1);
        CactusBullet* b = Active<CactusBullet>()[0];
        for (int i = 0; i < 3; ++i) b->OnContactEnter(Collision2D{prop, shape, "Prop"});
        EXPECT_TRUE(b->isAlive);
        EXPECT_EQ(b->bulletInfo.Durability, durability);
        Enemy* e = Standing({5, 5});
        for (int hit = 1; hit <= durability; ++hit) {
            const int hp = e->enemyInfo.HP;
            b->OnContactEnter(ContactWith(e));
            EXPECT_LT(e->enemyInfo.HP, hp);
            // With durability 3 the needle outlives hits 1 and 2 and ends on hit 3; with
            // durability 1 the first hit ends it.
            EXPECT_EQ(b->isAlive, hit < durability) << "hit " << hit;
        }
        // The next round depends on this too, because RunUntilFired(1) counts active needles and a
        // leftover would satisfy it at once.
        EXPECT_TRUE(Active<CactusBullet>().empty());
    }
    BaseBullet::openProp = nullptr;
    // Three prop contacts in each of the two rounds.
    EXPECT_EQ(opened, 6);
}

TEST_F(CactusTest, NeedlesFlyIntoEnemiesAheadAndHurtThem) {
    Enemy* e = Standing({2.5f, 0});
    player().orientation = {1, 0};
    weapon->Attack();
    RunSeconds(0.6f);
    EXPECT_LT(e->enemyInfo.HP, 100000);
    EXPECT_GT(weapon->damage, 0);
}
}  // namespace

namespace {
// Standing still, the cactus turns its needles to the nearest enemy in reach; moving, they follow
// the facing whatever is near.
TEST_F(CactusTest, AStillPlayerAimsAtTheNearestEnemyAndAMovingOneAlongItsFacing) {
    weapon->weaponInfo.Speed = 0;
    player().orientation = {1, 0};
    ASSERT_TRUE(Standing({0, -3}));
    player().playerState = PlayerState::Idle;
    // The enemy at distance 3 yields a vector of length 1, so distance does not affect the aim.
    ExpectNear(weapon->Aim(), {0, -1});
    player().playerState = PlayerState::Walk;
    ExpectNear(weapon->Aim(), {1, 0});
}
}  // namespace
