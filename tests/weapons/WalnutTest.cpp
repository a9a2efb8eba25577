/*
 * Tests a weapon that sets rings of walnuts circling the player. The fixture finds it in the run's
 * weapon list, upgrades it once and holds back its cooldown, so that rings come from the tests'
 * own Attack() calls, and Walnuts() collects the live ones in ring order. The tests cover the
 * geometry, the lifetime and return to the pool, the picture chosen by direction, and damage from
 * both hand-made contacts and the running scene. The last test does without the fixture and
 * measures a whole run.
 */
#include <algorithm>
#include <cmath>

#include "../enemies/EnemyFixture.h"
#include "CloseRangeRun.h"
#include "platform/Physics2D.h"
#include "weapons/WalnutBullet.h"
#include "weapons/WalnutWeapon.h"

namespace {
class WalnutTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        for (BaseWeapon* w : *stats().WeaponList)
            if (auto* p = dynamic_cast<WalnutWeapon*>(w)) walnut = p;
        ASSERT_NE(walnut, nullptr);
        // The upgrade adds the first level's entries to weaponInfo; the tests then override single
        // fields, so it has to come before them.
        walnut->Upgrade();
        // Attacks come only from the test.
        walnut->accumulateTime = -1000;
        PlacePlayer({0, 0});
        player().SetInvincibleTime(1000);
    }
    std::vector<WalnutBullet*> Walnuts() const {
        std::vector<WalnutBullet*> out;
        for (auto& c : panel->weaponParent->children())
            if (auto* b = c->GetComponent<WalnutBullet>(); b && b->isAlive && c->activeSelf()) out.push_back(b);
        // Walnuts of two rings can share a bibleIndex; the stable sort keeps those in child order.
        std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->bibleIndex < b->bibleIndex; });
        return out;
    }
    WalnutWeapon* walnut = nullptr;
};

TEST_F(WalnutTest, RingSpacingAndRadiusFollowTheCount) {
    struct Case {
        int count, extra;
        float radius;
    };
    // The radius follows the total: 3 + 1 extra gives 1.6, the same as 4. From 2 to 4 it grows by
    // 0.1 per walnut, which would make 3.2 at 20; the expected 2.5 shows that the growth does not
    // go on at that rate.
    const Case cases[] = {{2, 0, 1.4f}, {4, 0, 1.6f}, {3, 1, 1.6f}, {20, 0, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Clears the ring of the case before, which would otherwise be counted in ring.size().
        panel->DestroyWeapon();
        walnut->weaponInfo.Count = c.count;
        stats().ExtraBulletCount = c.extra;
        walnut->Attack();
        auto ring = Walnuts();
        ASSERT_EQ(ring.size(), size_t(c.count + c.extra));
        for (size_t i = 0; i < ring.size(); ++i) {
            // Four walnuts start at 0, 1.571, 3.142 and 4.712 radians.
            EXPECT_NEAR(ring[i]->angle, float(i) * 2 * 3.14159265f / float(ring.size()), 1e-5f);
            EXPECT_NEAR(ring[i]->radius, c.radius, 1e-5f);
        }
        RunFrames(1);
        for (WalnutBullet* b : ring)
            EXPECT_NEAR(b->gameObject()->Position().xy().Length(), c.radius, 1e-3f) << "on the new circle from then on";
    }
    EXPECT_EQ(walnut->shots, 2 + 4 + 4 + 20);
}

TEST_F(WalnutTest, WalnutsCircleClockwiseForTheirLifeAndEarlierRingsKeepCircling) {
    walnut->weaponInfo.Count = 2;
    // Life 1 times the rate 1.5 gives each ring 1.5 s. The second attack comes at 0.5 s, so the
    // rings end at about 1.5 s and 2 s.
    walnut->weaponInfo.Life = 1;
    stats().BulletLifeRate = 1.5f;
    walnut->Attack();
    WalnutBullet* first = Walnuts()[0];
    const float speed = walnut->weaponInfo.Speed;
    RunSeconds(0.5f);
    EXPECT_NEAR(first->angle, -0.5f * speed, 0.02f) << "clockwise at Speed radians per second";
    const Vec2 p = first->gameObject()->Position().xy();
    EXPECT_NEAR(p.x, std::cos(first->angle) * first->radius, 1e-3f);
    EXPECT_NEAR(p.y, std::sin(first->angle) * first->radius, 1e-3f);

    walnut->Attack();
    EXPECT_EQ(Walnuts().size(), 4u) << "two rings at once";
    PlacePlayer({3, 1});
    RunFrames(1);
    EXPECT_NEAR((first->gameObject()->Position().xy() - Vec2{3, 1}).Length(), first->radius, 1e-3f) << "follows the player";
    // This brings the clock to about 1.57 s, after the first ring's end and before the second's;
    // the next half second passes that one too.
    RunSeconds(1.05f);
    EXPECT_EQ(Walnuts().size(), 2u) << "the first ring is gone after 1.5 s";
    RunSeconds(0.5f);
    EXPECT_EQ(Walnuts().size(), 0u);
    // The four walnuts that were out are back in the queue, which then holds 24.
    EXPECT_EQ(ObjectPool::GetInstance()->QueuedCount(Dx_Config::BULLET_WALNUT), 24u);
}

TEST_F(WalnutTest, PictureFollowsThePlaceOnTheCircle) {
    walnut->Attack();
    const WalnutBullet* b = Walnuts()[0];
    struct Case {
        Vec2 dir;
        float degrees;
        const char* sprite;
    };
    // Picture k is shown on the eighth of the circle centred on k × 45°, spun the way it rolls.
    const Case cases[] = {{{1, 0}, 0, "bullet/walnut/0"},         {{1, 0.3f}, 16.70f, "bullet/walnut/0"},
                          {{0, 1}, 90, "bullet/walnut/6"},        {{-1, 0}, 180, "bullet/walnut/4"},
                          {{-1, -0.1f}, 185.71f, "bullet/walnut/4"}, {{0, -1}, 270, "bullet/walnut/2"},
                          {{1, -1}, 315, "bullet/walnut/1"},       {{1, -0.1f}, 354.29f, "bullet/walnut/0"}};
    // DirectionDegrees counts counter-clockwise from the right, while the picture numbers grow
    // clockwise. So 315° is 45° clockwise and shows picture 1, and 90° is 270° clockwise and shows
    // picture 6. 354.29° checks the wrap-around: it is within 22.5° of a full turn and goes back
    // to picture 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const float a = WalnutBullet::DirectionDegrees(c.dir);
        EXPECT_NEAR(a, c.degrees, 0.01f);
        const WaluntConfig* picture = b->ConfigAt(a);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->sprite, c.sprite);
    }
}

TEST_F(WalnutTest, AWalnutHitsEveryEnemyItTouchesWithoutWearingOut) {
    walnut->weaponInfo.Count = 1;
    Enemy* a = Spawn(EnemyType::Zombie_1, {6, 0});
    Enemy* b = Spawn(EnemyType::Zombie_1, {-6, 0});
    for (Enemy* e : {a, b}) e->enemyInfo.HP = 100000;
    walnut->Attack();
    WalnutBullet* w = Walnuts()[0];
    const float atk = walnut->weaponInfo.ATK * stats().PowerRate;
    for (Enemy* e : {a, b}) {
        // No frame is run after the attack and both enemies stand 6 units out, so the HP lost
        // comes from this call alone.
        w->OnContactEnter(Collision2D{e->gameObject(), e->bodyCollider, "Enemy"});
        const int dealt = 100000 - e->enemyInfo.HP;
        EXPECT_GE(dealt, int(std::floor(atk * 0.8f)));
        EXPECT_LE(dealt, int(std::floor(atk * 1.2f)));
    }
    EXPECT_TRUE(w->isAlive);
    EXPECT_EQ(walnut->damage, int64_t(200000 - a->enemyInfo.HP - b->enemyInfo.HP));
}

TEST_F(WalnutTest, ACirclingWalnutHitsAnEnemyOnItsPathInTheRealScene) {
    walnut->weaponInfo.Count = 2;
    for (BaseWeapon* w : *stats().EnabledInitiativeWeaponList)
        if (w != walnut) w->accumulateTime = -1000;  // only the walnut fights
    // Two walnuts circle at radius 1.4, which puts this point a quarter turn clockwise from the
    // first one's start at angle 0.
    Enemy* e = Spawn(EnemyType::Zombie_1, {0, -1.4f});
    e->enemyInfo.HP = 100000;
    walnut->Attack();
    // Resetting the position each frame undoes walking and knock-back, which could carry the enemy
    // off the circle. 72 frames are 1.2 s.
    for (int frame = 0; frame < 72; ++frame) {
        e->gameObject()->SetPosition(Vec2{0, -1.4f});  // standing on the walnuts' path
        RunFrames(1);
    }
    EXPECT_LT(e->enemyInfo.HP, 100000);
    EXPECT_GT(walnut->damage, 0);
}

TEST(WalnutRun, AWalnutRunDealsDamage) {
    EXPECT_GT(CloseRangeRunDamage(R"({"isGuidedLevelUp":true})", "walnut", "Bible"), 0);
}
}  // namespace
