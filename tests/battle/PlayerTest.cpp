#include "BattleFixture.h"
#include "weapons/BaseWeapon.h"

namespace {
class PlayerTest : public BattleFixture {};

TEST_F(PlayerTest, ArmourIsSubtractedButEveryHitCostsAtLeastHalfAPoint) {
    struct Case {
        float armor, hit, cost;
    } cases[] = {{0, 10, 10}, {3, 10, 7}, {3, 3, 0.5f}, {5, 1, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "armor " << c.armor << " hit " << c.hit);
        stats().Armor = c.armor;
        player().playerInfo.HP = 50;
        player().PlayerHurt(c.hit);
        EXPECT_FLOAT_EQ(player().playerInfo.HP, 50 - c.cost);
        EXPECT_FLOAT_EQ(player().hurtRestTime, 1);
        player().hurtRestTime = 0;
    }
}

TEST_F(PlayerTest, InvincibilityIgnoresHitsForFiveSecondsAfterARevive) {
    player().playerInfo.HP = 20;
    player().RevivePlayer();
    EXPECT_FLOAT_EQ(player().playerInfo.HP, player().playerInfo.MaxHP);
    ASSERT_TRUE(player().isInvincible);
    RunSeconds(2.5f);
    player().PlayerHurt(40);
    EXPECT_FLOAT_EQ(player().playerInfo.HP, player().playerInfo.MaxHP);
    EXPECT_LE(player().hurtRestTime, 0) << "a blocked hit starts no flash";
    // The indicator empties linearly: half left at half time.
    EXPECT_NEAR(player().ui_invincibleTime->size.x / 0.9f, 0.5f, 0.02f);
    RunSeconds(2.6f);
    EXPECT_FALSE(player().isInvincible);
    EXPECT_FALSE(player().ui_invincibleTimeObj->activeSelf());
    player().PlayerHurt(40);
    EXPECT_FLOAT_EQ(player().playerInfo.HP, player().playerInfo.MaxHP - 40);
}

TEST_F(PlayerTest, RegenerationRestoresTenPointsInTwentyFiveSecondsAndPausesWithTheBattle) {
    player().playerInfo.Resilience = 0.4f;
    player().playerInfo.HP = player().playerInfo.MaxHP - 10;
    GameConfig::IsPause = true;
    RunSeconds(5);
    EXPECT_FLOAT_EQ(player().playerInfo.HP, player().playerInfo.MaxHP - 10);
    GameConfig::IsPause = false;
    RunSeconds(24.9f);
    EXPECT_LT(player().playerInfo.HP, player().playerInfo.MaxHP);
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(player().playerInfo.HP, player().playerInfo.MaxHP) << "capped at the maximum";
}

TEST_F(PlayerTest, LowHealthTintShowsFromThirtyPercentDown) {
    bool tint = false;
    Player::setScreenDamage = [&](bool on) { tint = on; };
    const float max = player().playerInfo.MaxHP;
    struct Case {
        float hp;
        bool tint;
    } cases[] = {{max, false}, {0.3f * max + 0.01f, false}, {0.3f * max, true}, {1, true}};
    for (const Case& c : cases) {
        player().playerInfo.HP = c.hp;
        player().RefreshHPBar();
        EXPECT_EQ(tint, c.tint) << c.hp;
    }
}

TEST_F(PlayerTest, DeathIsDetectedNextFramePausesAndReleasesTheDrag) {
    panel->moveController->isDown = true;
    player().playerInfo.Resilience = 0.4f;
    player().PlayerHurt(1000);
    EXPECT_FALSE(GameConfig::IsPause) << "death shows in the frame after the fatal hit";
    RunFrames(1);
    EXPECT_TRUE(GameConfig::IsPause);
    EXPECT_FLOAT_EQ(player().playerInfo.HP, 0);
    EXPECT_FALSE(panel->moveController->isDown);
    EXPECT_TRUE(player().IsDead());
    RunSeconds(2.1f);
    SceneObject* figure = panel->playerparent->GetChild(size_t(player().index));
    EXPECT_LT(figure->localScale.y, 0.2f) << "the figure sinks while paused";
}

TEST_F(PlayerTest, HealIsClampedAndSkipsTheFlashDuringAHurtFlash) {
    player().playerInfo.HP = 90;
    player().hurtRestTime = 0.5f;
    player().treatTime = -1;
    player().TreatPlayer(30, 0.2f);
    EXPECT_FLOAT_EQ(player().treatTime, -1);
    RunFrames(1);
    EXPECT_FLOAT_EQ(player().playerInfo.HP, player().playerInfo.MaxHP);
}

TEST_F(PlayerTest, PreparationAppliesTalentsAndTheRolesStartingWeapon) {
    DataManager::localData.talentLevel[int(TalentType::PickRange)] = 2;
    // Role 4 starts with the watermelon (Axe): held at level 1 with two per volley.
    DataManager::localData.roleid = 4;
    BattleSetup::PreparePlayer();
    EXPECT_FLOAT_EQ(stats().PickRange, 3 + Dx_Config::IDToRoleDic[4].m_pickRange);
    ASSERT_EQ(stats().EnabledInitiativeWeaponList->size(), 1u);
    BaseWeapon* w = stats().EnabledInitiativeWeaponList->front();
    EXPECT_EQ(w->weaponInfo.WeaponType, WeaponType::Axe);
    EXPECT_EQ(w->weaponInfo.Level, 1);
    EXPECT_EQ(w->weaponInfo.Count, 2);
    // The run copy shares the lists with the template.
    panel->OnShow({});
    EXPECT_EQ(player().playerInfo.EnabledInitiativeWeaponList, stats().EnabledInitiativeWeaponList);
    EXPECT_EQ(w->player, &player());
}
}  // namespace
