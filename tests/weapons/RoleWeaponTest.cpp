#include "../enemies/EnemyFixture.h"
#include "weapons/BaseWeapon.h"

namespace {
class RoleWeapon : public EnemyFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        DataManager::localData.roleid = GetParam();
        StartBattle();
        PlacePlayer({0, 0});
        player().SetInvincibleTime(1000);
    }
};

// Roles 1, 2 and 4 start with the cactus, the tomato and the watermelon: it is held from the start
// and fires at the crowd on its own.
TEST_P(RoleWeapon, StartingWeaponFiresAndHurtsWithinTheFirstSeconds) {
    auto& held = *stats().EnabledInitiativeWeaponList;
    ASSERT_EQ(held.size(), 1u);
    BaseWeapon* w = held[0];
    EXPECT_NE(w->weaponInfo.WeaponType, WeaponType::FireBall);
    EXPECT_EQ(w->weaponInfo.Level, 1);
    for (Vec2 at : {Vec2{1.5f, 0}, Vec2{2.5f, 0.2f}, Vec2{-1.5f, 1}}) {
        Enemy* e = Spawn(EnemyType::Zombie_1, at);
        e->enemyInfo.Speed = 0;
        e->enemyInfo.HP = 100000;
    }
    RunFrames(1);
    spawner().OnSortEnemy();
    RunSeconds(5);
    EXPECT_GT(w->shots, 0) << EnumName(w->weaponInfo.WeaponType);
    EXPECT_GT(w->damage, 0) << EnumName(w->weaponInfo.WeaponType);
}

INSTANTIATE_TEST_SUITE_P(Roles, RoleWeapon, ::testing::Values(1, 2, 4));
}  // namespace
