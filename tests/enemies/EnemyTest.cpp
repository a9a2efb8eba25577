/*
 * Checks how a single enemy behaves in a running battle: contact damage, culling, dying and slot
 * reuse, heading, pausing and damage numbers. The tests spawn through the spawner's ring, drive
 * the enemy by direct calls such as Damaged or OnCollisionEnter, then run frames and read enemy,
 * player and pool state. Weapons sit at level 0 and the player starts at the origin, so distances
 * can be read straight off the spawn positions.
 */
#include "EnemyFixture.h"
#include "enemies/HurtNumber.h"
#include "weapons/BaseWeapon.h"
#include "platform/Animator.h"

namespace {
class EnemyTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // Nothing shoots: the enemies under test are hurt only by the test.
        for (BaseWeapon* w : *stats().EnabledInitiativeWeaponList) w->weaponInfo.Level = 0;
        PlacePlayer({0, 0});
        // With no resilience a touch costs exactly the enemy's ATK, which is what the contact test
        // subtracts from full HP.
        player().playerInfo.Resilience = 0;
    }
    /// A standing enemy (speed 0) at `pos`.
    Enemy* Standing(Vec2 pos, EnemyType type = EnemyType::Bat) {
        Enemy* e = Spawn(type, pos);
        // Zeroed after the spawn so that the enemy stays at `pos` while frames run.
        e->enemyInfo.Speed = 0;
        return e;
    }
    // Both pointers are null, so the handlers have just the "Player" string to tell what was
    // touched.
    static Collision2D PlayerContact() { return Collision2D{nullptr, nullptr, "Player"}; }
};

TEST_F(EnemyTest, ContactHurtsAtOnceThenOncePerSecondAndKeepsTheRhythmAcrossTouches) {
    Enemy* e = Standing({8, 0});
    const float atk = e->enemyInfo.ATK;
    ASSERT_GT(atk, 0);
    float& hp = player().playerInfo.HP;
    const float full = hp;
    e->OnCollisionEnter(PlayerContact());
    RunFrames(1);
    EXPECT_FLOAT_EQ(hp, full - atk) << "the first contact frame hurts";
    // This makes 59 frames since the touch, just short of a second at 60 frames a second; the 2
    // frames below make 61 and cross it.
    RunFrames(58);
    EXPECT_FLOAT_EQ(hp, full - atk);
    RunFrames(2);
    EXPECT_FLOAT_EQ(hp, full - 2 * atk) << "then once a second";
    RunFrames(30);
    e->OnCollisionExit(PlayerContact());
    RunFrames(120);
    EXPECT_FLOAT_EQ(hp, full - 2 * atk);
    e->OnCollisionEnter(PlayerContact());
    // About 30 frames were stored before the exit, and the 120 frames apart must add nothing.
    // These 28 bring the sum to about 58, still under a second, and 3 more pass it.
    RunFrames(28);
    EXPECT_FLOAT_EQ(hp, full - 2 * atk) << "half a second was already stored";
    RunFrames(3);
    EXPECT_FLOAT_EQ(hp, full - 3 * atk);
}

TEST_F(EnemyTest, EnemiesBeyondTwentyUnitsVanishWithoutAKillOrDrop) {
    // The pair stands 0.2 units either side of the limit, one on each axis, with the player at the
    // origin.
    Enemy* outside = Standing({20.2f, 0});
    Enemy* inside = Standing({0, -19.8f});
    RunFrames(1);
    EXPECT_EQ(outside->enemyInfo.EnemyState, EnemyState::Death);
    EXPECT_FALSE(outside->gameObject()->activeSelf());
    EXPECT_TRUE(inside->IsAlive());
    EXPECT_EQ(panel->gameInfo.KilledNum, 0);
    EXPECT_TRUE(panel->dropsController->dropsPool.empty());
}

TEST_F(EnemyTest, AHitToExactlyZeroKillsAndTheDeathAnimationFreesTheSlot) {
    Enemy* e = Standing({3, 0});
    e->enemyInfo.HP = 10;
    e->enemyInfo.DropItem = ItemType::ExpGem_0;
    e->Damaged(9, {3, 0, 0});
    EXPECT_TRUE(e->IsAlive());
    EXPECT_FLOAT_EQ(e->hurtRestTime, 0.3f);
    // The first hit left 1 HP, so this one lands on exactly 0. No frame has run in between: a hurt
    // time still at 0.3 must not shield the enemy.
    e->Damaged(1, {3, 0, 0});
    EXPECT_EQ(e->enemyInfo.EnemyState, EnemyState::Dying);
    EXPECT_EQ(panel->gameInfo.KilledNum, 1);
    EXPECT_EQ(DataManager::localData.s_killEnemyCount, 1);
    EXPECT_EQ(panel->dropsController->dropsPool.size(), 1u);
    EXPECT_FALSE(e->bodyCollider->enabled());
    RunSeconds(0.5f);
    EXPECT_EQ(e->enemyInfo.EnemyState, EnemyState::Death) << "the death state has played out";
    EXPECT_FALSE(e->gameObject()->activeSelf());
    // Rewinding the ring index makes the spawner try slot 0 again, where the dead enemy sits. The
    // pool staying at size 1 shows that the same object came back, now as another type and with
    // its collider on.
    spawner().enemyPoolIndex = 0;
    spawner().GenerateEnemy(EnemyType::Zombie_1, 1, GenerateType::Disperse);
    EXPECT_EQ(spawner().enemyPool.size(), 1u) << "the dead slot is reused";
    EXPECT_TRUE(e->IsAlive());
    EXPECT_TRUE(e->bodyCollider->enabled());
}

TEST_F(EnemyTest, EveryTypesDeathStatePlaysOutAndFreesTheSlot) {
    for (int t = 0; t < EnemyTypeCount; ++t) {
        const EnemyType type = EnemyType(t);
        // The config table is indexed by type, so the loop ends at the first type without a row.
        if (size_t(t) >= GameConfig::EnemyConfig.size()) break;
        SCOPED_TRACE(EnumName(type));
        Enemy* e = Standing({3, 0}, type);
        ASSERT_EQ(e->enemyInfo.EnemyType, type);
        // Called directly, so the type's HP and armour play no part. Its death state then has 3
        // seconds to finish; one that loops or lasts longer leaves the enemy short of Death.
        e->Dying();
        EXPECT_EQ(e->deathAnime->CurrentState(), GameConfig::EnemyConfig[size_t(t)].m_deathAnime);
        RunSeconds(3);
        EXPECT_EQ(e->enemyInfo.EnemyState, EnemyState::Death);
    }
}

TEST_F(EnemyTest, HardRockKeepsStandingBelowZeroButStillFlashesAndShowsNumbers) {
    Enemy* e = Standing({3, 0});
    e->SetHardRock();
    e->Damaged(2000000, {3, 0, 0});
    EXPECT_TRUE(e->IsAlive());
    EXPECT_LT(e->enemyInfo.HP, 0);
    EXPECT_GT(e->hurtRestTime, 0);
    // The pool queues 60 numbers when none is showing, so 59 means that this hit took one out.
    EXPECT_EQ(ObjectPool::GetInstance()->QueuedCount(Dx_Config::HURTNUMBER), 59u);
    EXPECT_EQ(panel->gameInfo.KilledNum, 0);
}

TEST_F(EnemyTest, FocusEnemiesKeepTheirCourseAndPausedEnemiesStand) {
    spawner().GenerateEnemy(EnemyType::Bats, 1, GenerateType::Focus, {Vec3{6, 0, 0}});
    Enemy* e = spawner().enemyPool.back();
    EXPECT_EQ(e->moveType, MoveType::Straight);
    const Vec2 dir = e->direction;
    EXPECT_NEAR(dir.x, -1, 0.05f);
    // The heading was fixed at spawn, from x = 6 towards the player at the origin. Moving the
    // player now would turn an enemy that still chases.
    PlacePlayer({0, 5});
    RunFrames(10);
    EXPECT_EQ(e->direction, dir);
    EXPECT_GT(e->rigidbody->velocity().Length(), 0);
    GameConfig::IsPause = true;
    const float scale = e->scaleSelf;
    RunFrames(5);
    EXPECT_EQ(e->rigidbody->velocity(), Vec2{});
    EXPECT_EQ(e->scaleSelf, scale) << "breathing halts";
}

TEST_F(EnemyTest, DamageNumbersObeyTheSettingAndRiseThroughAPause) {
    Enemy* e = Standing({3, 0});
    e->enemyInfo.HP = 1000;
    ObjectPool* pool = ObjectPool::GetInstance();
    DataManager::localData.isFloatTextOn = false;
    e->Damaged(5, {3, 0, 0});
    EXPECT_EQ(pool->QueuedCount(Dx_Config::HURTNUMBER), 60u);

    DataManager::localData.isFloatTextOn = true;
    // A hit for 0 must still show a number, and it starts at y = 1, the height that the rise below
    // is measured from.
    e->Damaged(0, {3, 1, 0});
    EXPECT_EQ(pool->QueuedCount(Dx_Config::HURTNUMBER), 59u);
    HurtNumber* shown = nullptr;
    for (auto& c : panel->effectController->gameObject()->children())
        if (auto* n = c->GetComponent<HurtNumber>(); n && c->activeSelf()) shown = n;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text->text, "0");
    EXPECT_EQ(shown->text->color, HurtNumber::COLOR_WHITE);
    GameConfig::IsPause = true;
    RunSeconds(0.5f);
    // Half a second lifts the number by 0.15 although the game is paused; at 1.05 seconds in all
    // it must be back in the pool.
    EXPECT_NEAR(shown->gameObject()->Position().y, 1.15f, 0.01f);
    RunSeconds(0.55f);
    EXPECT_EQ(pool->QueuedCount(Dx_Config::HURTNUMBER), 60u) << "expired while paused";
}
}  // namespace
