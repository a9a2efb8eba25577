/*
 * Tests a weapon that drops its bombs one AtkInterval apart and whose evolved bomb scatters six
 * fragments that burst in turn. The tests count frames from Attack() with IntervalFrames() and
 * then read the active bombs and fragments, so the length of each wait decides which stage they
 * see: bombs on the field, chunks in flight or everything returned. Enemy HP, the weapon's damage
 * and the pool's queue show the outcome.
 */
#include <cmath>

#include "PlantWeaponFixture.h"
#include "platform/Animator.h"
#include "weapons/WatermelonBullet.h"
#include "weapons/WatermelonBullet_MiniParent.h"
#include "weapons/WatermelonBullet_NorParent.h"
#include "weapons/WatermelonWeapon.h"

namespace {
class WatermelonTest : public PlantWeaponFixture<WatermelonWeapon> {
protected:
    // Frames until one interval has surely passed: 0.1 s is 6 frames at 60 per second, and the
    // added one makes 7.
    int IntervalFrames() const { return int(std::floor(weapon->weaponInfo.AtkInterval * 60)) + 1; }
};

TEST_F(WatermelonTest, VolleyBombsTheNearestEnemiesWhereTheyAreNowThenRandomPointsOfTheView) {
    Enemy* e = Standing({2, 1});
    weapon->weaponInfo.Count = 3;
    weapon->weaponInfo.AtkInterval = 0.1f;  // all three bombs are on the field at once
    weapon->Attack();
    // The bomb must use the enemy's position at the moment of the shot, 7 frames from here, and
    // not the (2, 1) that held at Attack().
    e->gameObject()->SetPosition(Vec2{2.5f, 1.5f});  // steps aside before the first bomb
    RunFrames(IntervalFrames());
    auto bombs = Active<WatermelonBullet_NorParent>();
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0]->gameObject()->Position().xy(), Vec2(2.5f, 1.5f));
    RunFrames(2 * IntervalFrames());
    bombs = Active<WatermelonBullet_NorParent>();
    ASSERT_EQ(bombs.size(), 3u);
    // One enemy stands on the field, so the later bombs have no target left and just the bounds of
    // their random points can be checked.
    for (size_t i = 1; i < 3; ++i) {
        const Vec2 p = bombs[i]->gameObject()->Position().xy();
        EXPECT_LE(std::fabs(p.x), GameConfig::ViewWidth);
        EXPECT_LE(std::fabs(p.y), GameConfig::ViewHeight);
    }
    EXPECT_EQ(Vec2(weapon->x, weapon->y), bombs[2]->gameObject()->Position().xy());
    EXPECT_FALSE(weapon->isAtking);
    EXPECT_EQ(weapon->shots, 3);

    weapon->weaponInfo.Count = 0;
    weapon->Attack();
    RunFrames(3 * IntervalFrames());
    EXPECT_EQ(weapon->shots, 3) << "a volley of none fires nothing";
}

TEST_F(WatermelonTest, ABombBurstsOnceOnWhatStandsUnderItAndGoesBackToItsPool) {
    Enemy* e = Standing({1, 2});
    weapon->weaponInfo.Count = 1;
    weapon->Attack();
    // HitFrames steps the frames itself, so its length has to cover the interval, the fall and the
    // rest of the animation.
    const std::vector<int> hits = HitFrames(e, IntervalFrames() + 40);
    ASSERT_EQ(hits.size(), 1u) << "one hit for the whole burst";
    EXPECT_GT(hits[0], IntervalFrames() + 10) << "the fall comes first";
    EXPECT_GT(weapon->damage, 0);
    EXPECT_TRUE(Active<WatermelonBullet_NorParent>().empty()) << "returned on its animation's last frame";
    EXPECT_EQ(ObjectPool::GetInstance()->QueuedCount(Dx_Config::BULLET_WATERMELON), 20u);
}

TEST_F(WatermelonTest, EvolvedBombSplitsIntoSixFragmentsAtSixtyOneDegreeStepsThatBurstAgain) {
    Evolve();
    ASSERT_EQ(weapon->weaponInfo.WeaponType, WeaponType::Super_Watermelon);
    weapon->weaponInfo.Count = 1;
    Enemy* e = Standing({0, 2});
    const Vec2 centre{0, 2};
    // 305° is the last step, 5 × 61, counted counter-clockwise from straight up. This puts the
    // enemy at about (2.46, 3.72), where that fragment lands. The enemy at (0, 2) is nearer to the
    // player and draws the bomb.
    Enemy* far = Standing(centre + Vec2{-std::sin(305 * kDeg2Rad), std::cos(305 * kDeg2Rad)} * 3);
    weapon->Attack();
    // 26 frames after the shot the bomb has split but is still active, and its chunks have not
    // landed.
    RunFrames(IntervalFrames() + 26);
    auto bombs = Active<WatermelonBullet_NorParent>();
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_NE(dynamic_cast<WatermelonBullet_SuperParent*>(bombs[0]), nullptr);
    auto fragments = Active<WatermelonBullet_MiniParent>();
    ASSERT_EQ(fragments.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const float a = float(61 * k) * kDeg2Rad;
        // A fragment's own object sits at the landing point from the start, while bulletTF is the
        // chunk that travels there. For k = 1 the point is about (-2.62, 3.45).
        const Vec2 p = fragments[k]->gameObject()->Position().xy();
        EXPECT_NEAR(p.x, centre.x - std::sin(a) * 3, 1e-4f);
        EXPECT_NEAR(p.y, centre.y + std::cos(a) * 3, 1e-4f);
        EXPECT_TRUE(fragments[k]->bulletTF->activeSelf()) << "the chunk is still on its way";
    }
    // Read after the split, so that the later comparison counts just what is lost from here on.
    const int farHp = far->enemyInfo.HP;
    RunFrames(60);
    EXPECT_TRUE(Active<WatermelonBullet_MiniParent>().empty());
    EXPECT_LT(far->enemyInfo.HP, farHp) << "the fragment at 305° burst on it";
    EXPECT_LT(e->enemyInfo.HP, 100000);
}

TEST_F(WatermelonTest, PauseFreezesBombsAndFragmentsAndStopsTheFlyingChunks) {
    Evolve();
    weapon->weaponInfo.Count = 1;
    weapon->Attack();
    RunFrames(IntervalFrames() + 26);
    auto bombs = Active<WatermelonBullet_NorParent>();
    auto fragments = Active<WatermelonBullet_MiniParent>();
    ASSERT_EQ(bombs.size(), 1u);
    ASSERT_EQ(fragments.size(), 6u);
    const int bombFrame = bombs[0]->animators[0]->CurrentFrame();
    const float bombTime = bombs[0]->animators[0]->NormalizedTime();
    // With no enemy placed the bomb falls on a random point, so the chunk is compared with its own
    // earlier position and not with a fixed one.
    const Vec3 chunk = fragments[0]->bulletTF->Position();
    GameConfig::IsPause = true;
    // Twice the 60 frames in which the fragments finish in the test above, so a timer still
    // running during the pause would show.
    RunFrames(120);
    EXPECT_EQ(bombs[0]->animators[0]->CurrentFrame(), bombFrame);
    EXPECT_FLOAT_EQ(bombs[0]->animators[0]->NormalizedTime(), bombTime);
    EXPECT_EQ(fragments[0]->animators[0]->speed, 0);
    EXPECT_EQ(fragments[0]->bulletTF->Position(), chunk);
    EXPECT_TRUE(fragments[0]->isAlive);
    GameConfig::IsPause = false;
    RunFrames(2);
    EXPECT_GT(fragments[0]->bulletTF->Position().y, chunk.y) << "flying on, straight up";
}
}  // namespace
