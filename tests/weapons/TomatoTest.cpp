#include <cmath>

#include "PlantWeaponFixture.h"
#include "weapons/TomatoBullet.h"
#include "weapons/TomatoWeapon.h"

namespace {
class TomatoTest : public PlantWeaponFixture<TomatoWeapon> {
protected:
    void SetUp() override {
        PlantWeaponFixture::SetUp();
        weapon->weaponInfo.Life = 2;
    }
    static constexpr int kFallFrames = 60;
};

TEST_F(TomatoTest, FirstTomatoLandsOnANearbyEnemyTheOthersOnRandomPointsOfTheView) {
    Standing({2, 1.5f});
    weapon->weaponInfo.Count = 3;
    weapon->Attack();
    auto t = Active<TomatoBullet>();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(weapon->shots, 3);
    EXPECT_EQ(t[0]->targetPos, Vec3(2, 1.5f, 0));
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_LE(std::fabs(t[i]->targetPos.x), GameConfig::ViewWidth);
        EXPECT_LE(std::fabs(t[i]->targetPos.y), GameConfig::ViewHeight);
    }
    // Falling from ten units up, drifting in from the player's side.
    EXPECT_NEAR(t[0]->gameObject()->Position().y, 11.5f, 1e-4f);
    EXPECT_LE(t[0]->gameObject()->Position().x, 2);
    RunFrames(kFallFrames + 1);
    for (TomatoBullet* b : t) {
        EXPECT_TRUE(b->isDroped);
        EXPECT_EQ(b->gameObject()->Position(), b->targetPos);
        EXPECT_TRUE(b->colliderBody->activeSelf());
        EXPECT_FALSE(b->tomato->activeSelf());
    }
}

TEST_F(TomatoTest, EvolvedRingOfFourLandsAtNinetyOneDegreeStepsFromStraightUp) {
    Evolve();
    ASSERT_EQ(weapon->weaponInfo.WeaponType, WeaponType::Super_HolyWater);
    weapon->weaponInfo.Count = 4;
    PlacePlayer({1, -1});
    weapon->Attack();
    auto t = Active<TomatoBullet>();
    ASSERT_EQ(t.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(t[i]->isSuper);
        const float a = float(91 * i) * kDeg2Rad;
        EXPECT_NEAR(t[i]->targetPos.x, 1 - std::sin(a) * 3.5f, 1e-4f);
        EXPECT_NEAR(t[i]->targetPos.y, -1 + std::cos(a) * 3.5f, 1e-4f);
    }
}

// The patch hurts what stands in it once per 0.25 s tick, from the end of the fall until the
// burn-out; the evolved tomato's burst adds a tick at once.
TEST_F(TomatoTest, BurningPatchHurtsOncePerTickAfterTheFallAndNotDuringTheBurnOut) {
    struct Case {
        bool evolved;
        std::vector<int> hits;  // frames after the attack
    };
    // Fall: 60 frames. Ordinary ticks every 15 frames after landing; life 1 + 2 s, burn-out from
    // frame 167. The evolved burst lands, and the contacts it began count from the next frame.
    const Case cases[] = {
        {false, {76, 91, 106, 121, 136, 151, 166}},
        {true, {62, 77, 92, 107, 122, 137, 152}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.evolved);
        if (c.evolved) Evolve();
        weapon->weaponInfo.Life = 2;
        weapon->weaponInfo.Count = 1;
        Enemy* e = Standing({0, 3.5f});  // the ordinary tomato's target; straight up in the ring
        weapon->Attack();
        TomatoBullet* t = Active<TomatoBullet>()[0];
        ASSERT_EQ(t->targetPos, Vec3(0, 3.5f, 0));
        EXPECT_EQ(HitFrames(e, 200), c.hits);
        EXPECT_FALSE(t->isAlive) << "returned once its life ran out";
        e->Dying();
    }
}

TEST_F(TomatoTest, AnEnemyWalkingInBetweenTicksIsHurtAtTheNextTickAndNotBefore) {
    Enemy* e = Standing({4, 0});
    weapon->weaponInfo.Count = 1;
    weapon->Attack();
    TomatoBullet* t = Active<TomatoBullet>()[0];
    ASSERT_EQ(t->targetPos, Vec3(4, 0, 0));
    e->gameObject()->SetPosition(Vec2{9, 0});
    RunFrames(kFallFrames + 20);  // landed, first tick at 75 passed with nobody inside
    e->gameObject()->SetPosition(Vec2{4.2f, 0});
    EXPECT_EQ(HitFrames(e, 15), std::vector<int>{11}) << "the tick at frame 91";
}
}  // namespace
