/*
 * Checks the rule that brings enemies the player has outrun round to the front, and the statistic
 * of how much of the crowd is in view. The tests place enemies by hand, set `playerMotion` and
 * call `KeepCrowdInView` directly, one call being one pass, then compare positions and
 * `crowdMoved`. The player stands at the origin, so an enemy's position is also its offset from
 * the player.
 */
#include <cmath>

#include "BossFixture.h"
#include "platform/Rng.h"

namespace {
class CrowdInViewTest : public BossFixture {
protected:
    /// One pass of the crowd rule with the player at the origin heading right at walking speed.
    void PassHeadingRight() {
        spawner().playerMotion = {3, 0};
        spawner().KeepCrowdInView();
    }
    // Past the margin of 2 on one axis is enough here, while `InSpawnFrame` needs both axes within
    // 3. Together they leave a band one unit wide around the view; the 1e-4 lets a position
    // exactly on an edge pass.
    static bool OutsideView(Vec2 p) {
        return std::fabs(p.x) > GameConfig::ViewWidth + 2 - 1e-4f || std::fabs(p.y) > GameConfig::ViewHeight + 2 - 1e-4f;
    }
    static bool InSpawnFrame(Vec2 p) {
        return std::fabs(p.x) <= GameConfig::ViewWidth + 3 + 1e-4f && std::fabs(p.y) <= GameConfig::ViewHeight + 3 + 1e-4f;
    }
};

TEST_F(CrowdInViewTest, EnemiesLeftFarBehindComeRoundAheadKeepingHealthAndKind) {
    // Being behind is not enough to be moved: the third case lies outside the view, on the outer
    // edge of the spawn frame, and stays.
    struct Case {
        const char* what;
        Vec2 at;
        GenerateType formation;
        bool moved;
    } cases[] = {
        {"far behind", {-12, 0}, GenerateType::Disperse, true},
        {"far behind and below", {-6, -13}, GenerateType::Disperse, true},
        {"near behind, at the view's edge", {-(GameConfig::ViewWidth + 3), 0}, GenerateType::Disperse, false},
        {"far ahead: the player walks into it", {12, 0}, GenerateType::Disperse, false},
        {"far above, a little ahead", {0.5f, 14}, GenerateType::Disperse, false},
        {"a Focus bat keeps its own line", {-12, 0}, GenerateType::Focus, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spawner().ResetEnemies();
        spawner().GenerateEnemy(EnemyType::Halfhuman, 1, c.formation, {Vec3(c.at, 0)});
        Enemy* e = spawner().enemyPool[0];
        // Sets the exact place after generating, whatever position the formation gave.
        e->gameObject()->SetPosition(c.at);
        // A marker value: an enemy generated anew would come with its configured health, so 77
        // shows that the same one was moved.
        e->enemyInfo.HP = 77;
        PassHeadingRight();
        const Vec2 p = e->Position2();
        EXPECT_EQ(e->enemyInfo.HP, 77);
        EXPECT_EQ(e->enemyInfo.EnemyType, EnemyType::Halfhuman);
        EXPECT_TRUE(e->IsAlive());
        EXPECT_EQ(spawner().crowdMoved, c.moved ? 1 : 0);
        if (c.moved) {
            EXPECT_GT(p.x, 0) << "ahead of the player's motion";
            EXPECT_TRUE(OutsideView(p) && InSpawnFrame(p)) << p.x << ", " << p.y;
            // `distance` has to be refreshed along with the move, since sorting and target queries
            // read it.
            EXPECT_NEAR(e->distance, p.Length(), 1e-3f);
        } else {
            EXPECT_NEAR(p.x, c.at.x, 1e-4f);
            EXPECT_NEAR(p.y, c.at.y, 1e-4f);
        }
    }
}

TEST_F(CrowdInViewTest, StandingPlayerAndTheBossLevelMoveNobody) {
    // A standing player: the crowd walks in by itself.
    Enemy* behind = Spawn(EnemyType::Halfhuman, {-12, 0});
    // Not quite zero: so slow a drift still counts as standing.
    spawner().playerMotion = {0.2f, 0};
    spawner().KeepCrowdInView();
    EXPECT_NEAR(behind->Position2().x, -12, 1e-4f);

    // In the boss level the boss and its summons keep their own rules.
    BaseBoss* boss = MakeBoss({-14, 0});
    // The same heading and an enemy at the same -12 as the first moved case above, so the boss
    // level alone makes the difference.
    Dx_Config::isBossLevel = true;
    PassHeadingRight();
    EXPECT_NEAR(behind->Position2().x, -12, 1e-4f);
    EXPECT_NEAR(boss->Position2().x, -14, 1e-4f);
    EXPECT_EQ(spawner().crowdMoved, 0);
}

TEST_F(CrowdInViewTest, TheSameSeedBringsTheCrowdToTheSamePlaces) {
    auto places = [&] {
        spawner().ResetEnemies();
        // Seeded after the reset and before the first spawn, so both runs draw the same numbers
        // from the same point.
        Rng::Global().Seed(42);
        std::vector<Enemy*> crowd;
        // Twenty enemies at x from -10 to -29, with y cycling through -3 to 3; all lie far enough
        // behind to be moved.
        for (int i = 0; i < 20; ++i) crowd.push_back(Spawn(EnemyType::skeleton_1, {-10.0f - float(i), float(i % 7) - 3}));
        PassHeadingRight();
        std::vector<float> out;
        for (Enemy* e : crowd) out.insert(out.end(), {e->Position2().x, e->Position2().y});
        return out;
    };
    const auto first = places();
    EXPECT_EQ(spawner().crowdMoved, 20);
    // Compared without tolerance: the same draws must give the same floats.
    EXPECT_EQ(places(), first);
}
TEST_F(CrowdInViewTest, TheShareInViewIsSampledFromTheFifthMinuteOn) {
    const float edge = GameConfig::ViewWidth + 2;
    Spawn(EnemyType::Bat, {1, 1});
    Spawn(EnemyType::Bat, {edge, 0});  // on the margin's edge: counted
    Spawn(EnemyType::Bat, {edge + 0.5f, 0});
    spawner().GameTime() = 299;
    spawner().KeepCrowdInView();
    // -1 stands for no sample yet, which keeps it apart from a mean of 0.
    EXPECT_EQ(spawner().CrowdInViewMean(), -1) << "nothing before 5:00";
    spawner().GameTime() = 301;
    spawner().KeepCrowdInView();
    // One sample so far: the enemies at (1, 1) and on the edge count, the one half a unit further
    // does not, giving 2 of 3.
    EXPECT_NEAR(spawner().CrowdInViewMean(), 2.0 / 3, 1e-9);
    int alive = 0;
    EXPECT_EQ(spawner().CountInView(&alive), 2);
    EXPECT_EQ(alive, 3);
}
}  // namespace
