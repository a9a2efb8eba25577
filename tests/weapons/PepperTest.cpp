/*
 * Checks the pepper weapon from ring to launch to burst. Attack places the peppers in a circle
 * around the player and lists them in bulletList; after half a second plus one interval they leave
 * one by one from the end of the ring, along the player's facing if no enemy is near. A contact
 * with an enemy bursts a pepper, and the evolved form then sprays small ones. The pool's queue
 * counts show whether peppers are handed out and returned once. SetUp holds back the weapon's own
 * timer, so attacks come when a test asks.
 */
#include <cmath>

#include "../enemies/EnemyFixture.h"
#include "platform/Physics2D.h"
#include "services/EffectsController.h"
#include "weapons/PepperBullet.h"
#include "weapons/PepperWeapon.h"

namespace {
class PepperTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        for (BaseWeapon* w : *stats().WeaponList)
            if (auto* p = dynamic_cast<PepperWeapon*>(w)) pepper = p;
        ASSERT_NE(pepper, nullptr);
        ASSERT_EQ(pepper->weaponInfo.Level, 1);
        // Attacks come only from the test.
        pepper->accumulateTime = -1000;
        // Rings of three, whatever the tuning of the data file.
        pepper->weaponInfo.Count = 3;
        PlacePlayer({0, 0});
        player().SetInvincibleTime(1000);
    }
    // Entries can be null, as they are once the ring has launched, so tests that follow a pepper
    // take its pointer right after Attack.
    std::vector<PepperBullet*> Ring() {
        std::vector<PepperBullet*> out;
        for (auto& w : pepper->bulletList) out.push_back(w.Get());
        return out;
    }
    Collision2D ContactWith(Enemy* e) { return Collision2D{e->gameObject(), e->bodyCollider, "Enemy"}; }
    PepperWeapon* pepper = nullptr;
};

TEST_F(PepperTest, RingOfThreeAtThirdsThenLaunchesAfterHalfASecondAndOneIntervalApart) {
    pepper->Attack();
    auto ring = Ring();
    ASSERT_EQ(ring.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Vec2 p = ring[size_t(i)]->gameObject()->Position().xy();
        // A third of a turn apart at radius 1.2: the second pepper stands at about (-0.6, 1.04).
        const float a = float(i) * 2 * 3.14159265f / 3;
        EXPECT_NEAR(p.x, std::cos(a) * 1.2f, 1e-4f);
        EXPECT_NEAR(p.y, std::sin(a) * 1.2f, 1e-4f);
        EXPECT_NEAR(ring[size_t(i)]->gameObject()->localScale.x, 0.5f * pepper->weaponInfo.Range, 1e-5f);
    }
    const float interval = pepper->weaponInfo.AtkInterval;
    auto launched = [&] {
        int n = 0;
        for (PepperBullet* b : ring) n += b->isSetTarget ? 1 : 0;
        return n;
    };
    // With an interval of 0.25 s this is 45 frames, so none may be off after 44 and one must be
    // after 46.
    const int first = int(std::ceil((0.5f + interval) * 60));
    RunFrames(first - 1);
    EXPECT_EQ(launched(), 0);
    RunFrames(2);
    EXPECT_EQ(launched(), 1);
    EXPECT_TRUE(ring[2]->isSetTarget) << "the last of the ring goes first";
    RunFrames(int(interval * 60) + 1);
    EXPECT_EQ(launched(), 2);
    RunFrames(int(interval * 60) + 1);
    EXPECT_EQ(launched(), 3);
    EXPECT_EQ(pepper->atkState, -1);
    EXPECT_FALSE(pepper->isAtking);
}

TEST_F(PepperTest, WithoutANearbyEnemyALaunchedPepperFliesAlongTheFacing) {
    player().orientation = {0, -1};
    pepper->Attack();
    // The last of the ring is the first to launch, so this one is away after a single interval.
    PepperBullet* b = Ring().back();
    RunSeconds(0.5f + pepper->weaponInfo.AtkInterval + 0.05f);
    ASSERT_TRUE(b->isSetTarget);
    EXPECT_NEAR(b->orientation.x, 0, 1e-5f);
    EXPECT_NEAR(b->orientation.y, -1, 1e-5f);
    EXPECT_NEAR(b->angle, -90, 1e-3f);
    const float y = b->gameObject()->Position().y;
    RunSeconds(0.3f);
    EXPECT_LT(b->gameObject()->Position().y, y - 1);
}

TEST_F(PepperTest, ACirclingPepperThatHitsBurstsInPlaceAndIsNotLaunched) {
    Enemy* e = Spawn(EnemyType::Zombie_1, {1.2f, 0});
    e->enemyInfo.HP = 100000;
    e->bodyCollider->SetEnabled(false);  // only the test's contact touches it
    pepper->Attack();
    PepperBullet* hit = Ring()[0];
    hit->OnContactEnter(ContactWith(e));
    EXPECT_TRUE(hit->isExplode);
    // The collider goes off with the hit, so the pepper cannot strike again during its burst.
    EXPECT_FALSE(hit->collider->enabled());
    EXPECT_LT(e->enemyInfo.HP, 100000);
    RunSeconds(0.3f);
    EXPECT_FALSE(hit->isAlive) << "back in the pool after the 0.25 s burst";
    RunSeconds(1);
    EXPECT_FALSE(pepper->isAtking);
    EXPECT_FALSE(hit->isSetTarget);
    // The burst pepper is back and two are out, so 28 queued means a stock of 30.
    EXPECT_EQ(ObjectPool::GetInstance()->QueuedCount(Dx_Config::BULLET_PEPPER), 28u) << "two launched and flying";
}

TEST_F(PepperTest, EvolvedBurstSpraysEightSmallPeppersAtFortySixDegreeStepsForATenthOfTheDamage) {
    pepper->Evolution();
    Enemy* e = Spawn(EnemyType::Zombie_1, {1.2f, 0});
    e->enemyInfo.HP = 100000;
    pepper->Attack();
    PepperBullet* big = Ring()[0];
    // The spray is measured from the big pepper's own direction; pointing it along +x makes the
    // expected angles 0, 46, 92 and so on up to 322.
    big->orientation = {1, 0, 0};
    ObjectPool* pool = ObjectPool::GetInstance();
    const size_t minis = pool->QueuedCount(Dx_Config::BULLET_PEPPER_MINI);
    big->OnContactEnter(ContactWith(e));
    ASSERT_EQ(pool->QueuedCount(Dx_Config::BULLET_PEPPER_MINI), minis - 8);

    std::vector<PepperBullet*> small;
    // Big and small peppers share one class, so the flag is needed to tell them apart.
    for (auto& c : panel->weaponParent->children())
        if (auto* b = c->GetComponent<PepperBullet>(); b && b->isMiniBullet && c->activeSelf()) small.push_back(b);
    ASSERT_EQ(small.size(), 8u);
    for (size_t i = 0; i < small.size(); ++i) {
        SCOPED_TRACE(i);
        const float a = float(46 * i) * kDeg2Rad;
        EXPECT_NEAR(small[i]->orientation.x, std::cos(a), 1e-4f);
        EXPECT_NEAR(small[i]->orientation.y, std::sin(a), 1e-4f);
        EXPECT_NEAR(small[i]->bulletInfo.Life, pepper->weaponInfo.Life * 0.5f, 1e-4f);
    }
    // The player's power counts too: a record another test saved may carry a power talent.
    const float atk = pepper->weaponInfo.ATK * stats().PowerRate;
    const int before = e->enemyInfo.HP;
    small[0]->OnContactEnter(ContactWith(e));
    const int dealt = before - e->enemyInfo.HP;
    // For a value of 100 this allows 8 to 12: the 0.8 to 1.2 spread on a tenth of the damage.
    EXPECT_GE(dealt, int(std::floor(atk * 0.8f * 0.1f)));
    EXPECT_LE(dealt, int(std::floor(atk * 1.2f * 0.1f)));
    EXPECT_EQ(pool->QueuedCount(Dx_Config::BULLET_PEPPER_MINI), minis - 8) << "small peppers spray nothing";
}

TEST_F(PepperTest, APepperTouchingAPropOpensItShowsTheEffectAtTheClosestPointAndFliesOn) {
    SceneObject* prop = Scene::Create("prop");
    prop->tag = "Prop";
    prop->SetPosition(Vec3{4, 0, 0});
    auto* shape = prop->AddComponent<CircleCollider2D>();
    shape->radius = 0.5f;
    std::vector<SceneObject*> opened;
    BaseBullet::openProp = [&](SceneObject* o) { opened.push_back(o); };
    pepper->Attack();
    PepperBullet* b = Ring()[0];  // circling at (1.2, 0)
    ObjectPool* pool = ObjectPool::GetInstance();
    const size_t effects = pool->QueuedCount(Dx_Config::EFFECT_PLANT);
    b->OnContactEnter(Collision2D{prop, shape, "Prop"});
    BaseBullet::openProp = nullptr;
    EXPECT_EQ(opened, std::vector<SceneObject*>{prop});
    ASSERT_EQ(pool->QueuedCount(Dx_Config::EFFECT_PLANT), effects - 1);
    SceneObject* effect = nullptr;
    for (auto& c : panel->effectController->gameObject()->children())
        if (c->activeSelf() && c->GetComponent<EffectPlant>()) effect = c.get();
    ASSERT_NE(effect, nullptr);
    // The prop is a circle of radius 0.5 at x = 4 and the pepper is at 1.2, so the near edge is at
    // 3.5.
    EXPECT_NEAR(effect->Position().x, 3.5f, 1e-3f);
    EXPECT_NEAR(effect->Position().y, 0, 1e-3f);
    EXPECT_FALSE(b->isExplode);
    EXPECT_TRUE(b->isAlive);
    EXPECT_TRUE(b->collider->enabled());
}

TEST_F(PepperTest, PeppersWhoseLifeRanOutWhileWaitingAreSkippedNotReturnedTwice) {
    // Shorter than the half second of waiting, so all three expire before the first launch.
    pepper->weaponInfo.Life = 0.2f;
    ObjectPool* pool = ObjectPool::GetInstance();
    const size_t queued = pool->QueuedCount(Dx_Config::BULLET_PEPPER);
    pepper->Attack();
    RunSeconds(0.3f);
    EXPECT_EQ(pool->QueuedCount(Dx_Config::BULLET_PEPPER), queued) << "all three went back on their own";
    EXPECT_EQ(pepper->bulletList.size(), 3u) << "still listed";
    pepper->Attack();
    // Had the second attack put the stale entries back again, more would be queued than this, and
    // the same object could then be handed out twice.
    EXPECT_EQ(pool->QueuedCount(Dx_Config::BULLET_PEPPER), queued - 3) << "no second return";
    RunSeconds(0.3f);
    pepper->weaponInfo.Life = 5;
    pepper->Attack();
    // Launches fall at one, two and three intervals after the half second; the fourth is slack.
    RunSeconds(0.5f + 4 * pepper->weaponInfo.AtkInterval);
    for (PepperBullet* b : Ring()) EXPECT_EQ(b, nullptr);
    EXPECT_FALSE(pepper->isAtking) << "three fresh peppers launched; the stale ones were never used";
}
}  // namespace
