/*
 * Walks the spawner through the boss level and checks the entrance, the rules during the fight and
 * the return to a normal run. Each test moves the clock with DebugAddTime_ToBoss, enables the
 * spawner and then steps frames while m_BossLogicState climbs to 5, where the fight begins. The
 * level also changes global state, namely GameConfig::IsPause and the Dx_Config flag and auto-hide
 * distance, so the tests check that StartBattle puts the level's settings back.
 */
#include <cmath>

#include "BossFixture.h"
#include "platform/WorldRender.h"

namespace {
class BossLevelTest : public BossFixture {
protected:
    Vec3 CameraPos() const { return Camera::main()->gameObject()->localPosition; }
    /// Standing ordinary enemies placed through the ring.
    Enemy* Standing(Vec2 pos) {
        // Speed 0 keeps the enemy where it was put, so only its distance or a hit decides its
        // fate.
        Enemy* e = Spawn(EnemyType::Bat, pos);
        e->enemyInfo.Speed = 0;
        return e;
    }
};

TEST_F(BossLevelTest, StepsRunInOrderAndTheFenceCirclesWhereThePlayerStoodAtThirtyMinutes) {
    // Away from the origin, so a centre that was never captured cannot pass for the right one.
    PlacePlayer({5, -3});
    for (int i = 0; i < 6; ++i) Standing({5.0f + float(i), -5});
    panel->dropsController->AddItem({5, -2, 0}, ItemType::ExpGem_1);
    ASSERT_FALSE(panel->dropsController->dropsPool.empty());
    spawner().DebugAddTime_ToBoss();
    spawner().SetEnabled(true);

    RunFrames(1);
    EXPECT_EQ(spawner().m_BossLogicState, 1);
    EXPECT_TRUE(spawner().isCallBoss);
    EXPECT_TRUE(Dx_Config::isBossLevel);
    EXPECT_FLOAT_EQ(Dx_Config::ENEMY_AUTOHIDE_DISTANCE, Dx_Config::ENEMY_AUTOHIDE_DISTANCE_BIG);
    EXPECT_EQ(spawner().m_BossLevel_CenterPos, Vec3(5, -3, 0));
    EXPECT_EQ(Alive(EnemyType::Bat), 0) << "the field is cleared";
    EXPECT_EQ(panel->gameInfo.KilledNum, 0) << "without kills";
    EXPECT_TRUE(panel->dropsController->dropsPool.empty());

    // The boss must appear at (6, 0), above the new position, while the fence stays centred on (5,
    // -3), the position taken one frame earlier.
    PlacePlayer({6, -3});  // the player walks on before the boss arrives
    RunFrames(1);
    EXPECT_EQ(spawner().m_BossLogicState, 2);
    ASSERT_NE(spawner().Boss(), nullptr);
    EXPECT_EQ(spawner().Boss()->gameObject()->Position(), Vec3(6, 0, 0)) << "three units above the player";
    EXPECT_EQ(spawner().Boss()->gameObject()->parent(), spawner().enemyParent);
    RunFrames(1);
    EXPECT_EQ(spawner().m_BossLogicState, 3);
    EXPECT_FALSE(GameConfig::IsPause);
    RunFrames(1);
    EXPECT_EQ(spawner().m_BossLogicState, 4);
    EXPECT_TRUE(GameConfig::IsPause);

    int frames = 0;
    bool cameraReachedTheBoss = false;
    while (spawner().m_BossLogicState != 5 && frames < 600) {
        RunFrames(1);
        ++frames;
        // The bar is y = -3 + 5.5 - 0.5 = 2, well above the start at -3. The flag latches because
        // the camera is back near the player when the loop ends.
        cameraReachedTheBoss = cameraReachedTheBoss || CameraPos().y > -3 + 5.5f - 0.5f;
        if (spawner().m_BossLogicState != 5) {
            EXPECT_TRUE(GameConfig::IsPause);
        }
    }
    // 4.6 s is 276 frames, with 6 frames of tolerance either way.
    EXPECT_NEAR(frames / 60.0f, 0.8f + 3 + 0.8f, 0.1f) << "to the boss, the banner, back";
    EXPECT_TRUE(cameraReachedTheBoss);
    EXPECT_NEAR(CameraPos().y, -3, 0.5f);
    EXPECT_FALSE(GameConfig::IsPause) << "the fight begins";

    // 180 flowers on a circle of radius 15 leave about 0.52 units between neighbours.
    const auto fence = Living(EnemyType::flowers);
    ASSERT_EQ(fence.size(), 180u);
    // Neighbours stand closer than their bodies are wide and shoulder each other a little apart.
    const Vec2 centre{5, -3};
    for (Enemy* f : fence) {
        EXPECT_NEAR((f->Position2() - centre).Length(), 15, 0.35f);
        EXPECT_GE(f->Mass(), 99999);
    }
    EXPECT_NEAR((fence.front()->Position2() - (centre + Vec2{0, 15})).Length(), 0, 0.35f) << "from straight up";
}

TEST_F(BossLevelTest, KillsDropNothingAndOnlyEnemiesBeyondAHundredUnitsVanish) {
    EnterFight();
    // Sixty units is past the usual twenty-unit limit but inside the fight's hundred, so surviving
    // proves the wider limit is in force.
    Enemy* within = Standing({0, 60});
    Enemy* beyond = Standing({101, 0});
    Enemy* victim = Standing({-9, -9});
    RunFrames(1);
    EXPECT_TRUE(within->IsAlive());
    // A culled enemy is already in Death after the frame, while the one killed below goes to Dying
    // first.
    EXPECT_EQ(beyond->enemyInfo.EnemyState, EnemyState::Death);
    victim->Damaged(victim->enemyInfo.HP + 1, {-9, -9, 0});
    EXPECT_EQ(victim->enemyInfo.EnemyState, EnemyState::Dying);
    panel->dropsController->AddItem({1, 1, 0}, ItemType::ExpGem_2);
    EXPECT_TRUE(panel->dropsController->dropsPool.empty());
}

TEST_F(BossLevelTest, ANewRunStartsCleanWhetherTheLastOneEndedInTheFightOrDuringTheEntrance) {
    for (const bool inFight : {true, false}) {
        SCOPED_TRACE(inFight ? "left in the fight" : "left during the entrance");
        spawner().DebugAddTime_ToBoss();
        spawner().SetEnabled(true);
        if (inFight) {
            EnterFight();
            BaseBoss* boss = spawner().Boss();
            // Started by hand, so that both kinds of bullet are sure to be live when the run is
            // replaced.
            boss->gameObject()->GetComponentInChildren<ChomperWeapon_Vien>()->Attack(0, 30, 2);
            boss->gameObject()->GetComponentInChildren<ChomperWeapon_Venom>()->Attack(0, 30, 2);
            RunSeconds(2);
            ASSERT_FALSE(Live<BossBulletVien>().empty());
            ASSERT_FALSE(Live<BossBulletVenom>().empty());
        } else {
            // Four frames reach state 4 and the camera's first move takes about 48, so frame 30
            // falls in the middle of the entrance.
            RunFrames(30);
            ASSERT_EQ(spawner().m_BossLogicState, 4);
        }

        // The restart under test, made while bullets or entrance steps are still pending.
        StartBattle();
        spawner().SetEnabled(true);
        RunFrames(1);
        EXPECT_EQ(spawner().m_BossLogicState, 0);
        EXPECT_FALSE(spawner().isCallBoss);
        EXPECT_FALSE(Dx_Config::isBossLevel);
        EXPECT_FLOAT_EQ(Dx_Config::ENEMY_AUTOHIDE_DISTANCE, Dx_Config::ENEMY_AUTOHIDE_DISTANCE_SMALL);
        EXPECT_EQ(spawner().Boss(), nullptr);
        EXPECT_TRUE(Live<BaseBossBullet>().empty());
        EXPECT_EQ(spawner().AliveCount(), 0);

        // Nothing of the entrance may finish in the new run: no flowers, no unpause.
        GameConfig::IsPause = true;
        // 400 frames outlast the whole entrance of about 276, so a leftover step would have had
        // time to clear the pause or plant flowers.
        RunFrames(400);
        EXPECT_TRUE(GameConfig::IsPause);
        EXPECT_TRUE(Living(EnemyType::flowers).empty());
        GameConfig::IsPause = false;
        // 25 units lies between the normal limit and the fight's, so the bat vanishes only if the
        // small one is back.
        Standing({0, 25});
        RunFrames(1);
        EXPECT_EQ(Living(EnemyType::Bat).size(), 0u) << "culling is back to twenty units";
        // Gives the next case a fresh battle.
        StartBattle();
    }
}
}  // namespace
