/*
 * Checks damage, healing, revival and death of the player, and how a run is prepared from the
 * save. The save's role, talents and unlocked roles go through BattleSetup::PreparePlayer into the
 * record that stats() returns, and showing the panel gives the run its own copy in
 * player().playerInfo. Health is read from the run's copy, while armour and regeneration are set
 * on the prepared record and still take effect in the run. The weapon lists are shared by both.
 */
#include "BattleFixture.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "enemies/HurtNumber.h"
#include "platform/Skeleton.h"
#include "platform/WorldRender.h"
#include "weapons/BaseWeapon.h"

namespace {
class PlayerTest : public BattleFixture {};

TEST_F(PlayerTest, ArmourIsSubtractedButEveryHitCostsAtLeastHalfAPoint) {
    // The cost is the larger of hit minus armour and 0.5. Armour 3 against 3 leaves 0 and armour 5
    // against 1 leaves -4, and both cost 0.5.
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
        // Cleared so that the next case proves its own hit set the time to 1 again.
        player().hurtRestTime = 0;
    }
}

TEST_F(PlayerTest, InvincibilityIgnoresHitsForFiveSecondsAfterARevive) {
    // Starts low, so that full health afterwards can only come from the revival.
    player().playerInfo.HP = 20;
    player().RevivePlayer();
    EXPECT_FLOAT_EQ(player().playerInfo.HP, player().playerInfo.MaxHP);
    ASSERT_TRUE(player().isInvincible);
    // Half of the five seconds, which serves both the blocked hit and the indicator's half-full
    // check.
    RunSeconds(2.5f);
    player().PlayerHurt(40);
    EXPECT_FLOAT_EQ(player().playerInfo.HP, player().playerInfo.MaxHP);
    EXPECT_LE(player().hurtRestTime, 0) << "a blocked hit starts no flash";
    // The indicator empties linearly: half left at half time.
    EXPECT_NEAR(player().ui_invincibleTime->size.x / 0.9f, 0.5f, 0.02f);
    // Brings the total to 5.1 seconds, just past the end of the protection. The same hit of 40
    // that was ignored before now costs its full 40.
    RunSeconds(2.6f);
    EXPECT_FALSE(player().isInvincible);
    EXPECT_FALSE(player().ui_invincibleTimeObj->activeSelf());
    player().PlayerHurt(40);
    EXPECT_FLOAT_EQ(player().playerInfo.HP, player().playerInfo.MaxHP - 40);
}

TEST_F(PlayerTest, RegenerationRestoresTenPointsInTwentyFiveSecondsAndPausesWithTheBattle) {
    // Set on the prepared record, as a necklace picked mid-run does: the run follows it at once.
    stats().Resilience = 0.4f;
    // Ten points at 0.4 per second take 25 seconds.
    player().playerInfo.HP = player().playerInfo.MaxHP - 10;
    GameConfig::IsPause = true;
    // Were the pause ignored, these five seconds would already restore two points.
    RunSeconds(5);
    EXPECT_FLOAT_EQ(player().playerInfo.HP, player().playerInfo.MaxHP - 10);
    GameConfig::IsPause = false;
    // 24.9 * 0.4 = 9.96, so 0.04 is still lacking. The next 0.2 seconds would carry it to 10.04,
    // which the maximum cuts off.
    RunSeconds(24.9f);
    EXPECT_LT(player().playerInfo.HP, player().playerInfo.MaxHP);
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(player().playerInfo.HP, player().playerInfo.MaxHP) << "capped at the maximum";
}

TEST_F(PlayerTest, LowHealthTintShowsFromThirtyPercentDown) {
    bool tint = false;
    // Replaces the hook that switches the tint with one that only notes the last value it was
    // given.
    Player::setScreenDamage = [&](bool on) { tint = on; };
    const float max = player().playerInfo.MaxHP;
    struct Case {
        float hp;
        bool tint;
    } cases[] = {{max, false}, {0.3f * max + 0.01f, false}, {0.3f * max, true}, {1, true}};
    for (const Case& c : cases) {
        player().playerInfo.HP = c.hp;
        // Called directly and without a frame, so regeneration cannot move the health off the
        // threshold. The limit itself is included: with a maximum of 100, 30.01 stays clear and 30
        // is tinted.
        player().RefreshHPBar();
        EXPECT_EQ(tint, c.tint) << c.hp;
    }
}

TEST_F(PlayerTest, DeathIsDetectedNextFramePausesAndReleasesTheDrag) {
    // Set by hand to stand for a drag in progress, which death has to end. Otherwise the player
    // would still count as steered after it.
    panel->moveController->isDown = true;
    player().playerInfo.Resilience = 0.4f;
    player().PlayerHurt(1000);
    EXPECT_FALSE(GameConfig::IsPause) << "death shows in the frame after the fatal hit";
    RunFrames(1);
    EXPECT_TRUE(GameConfig::IsPause);
    // A hit of 1000 leaves exactly 0, not a negative value.
    EXPECT_FLOAT_EQ(player().playerInfo.HP, 0);
    EXPECT_FALSE(panel->moveController->isDown);
    EXPECT_TRUE(player().IsDead());
    // The battle is paused here, so the sinking must run on time that the pause does not stop.
    RunSeconds(2.1f);
    SceneObject* figure = panel->playerparent->GetChild(size_t(player().index));
    EXPECT_LT(figure->localScale.y, 0.2f) << "the figure sinks while paused";
}

TEST_F(PlayerTest, HealIsClampedAndSkipsTheFlashDuringAHurtFlash) {
    // 90 + 30 would be 120, which the maximum cuts back. The clamp is checked after a frame has
    // run.
    player().playerInfo.HP = 90;
    player().hurtRestTime = 0.5f;
    // A marker value: if the heal had started its own flash, the time would no longer be -1.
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
    // Compares the pointers and not the contents: a weapon gained in the run appears in both
    // records, since there is one list.
    EXPECT_EQ(player().playerInfo.EnabledInitiativeWeaponList, stats().EnabledInitiativeWeaponList);
    EXPECT_EQ(w->player, &player());
}
TEST_F(PlayerTest, TalentsReplaceBaseValuesAndRoleBonusesAddOnTop) {
    // Talent levels by TalentType.
    auto& L = DataManager::localData.talentLevel;
    // The levels differ from talent to talent, so a talent read from the wrong slot tends to show
    // up as a wrong value below.
    L = {2, 3, 4, 1, 2, 5, 4, 3, 1, 2, 2, 3, 5, 1};
    struct Case {
        int role;
        float power, resilience, maxHP, armor, range, cooldown, pick, move, exp;
        int extra;
    } cases[] = {
        // Role 9: power +0.1, maxHP -20, cool-down 0.1, one extra projectile.
        {9, 1.2f, 0.6f, 120, 1, 0.2f, 0.8f, 3, 1.1f, 1.4f, 2},
        // Role 7: resilience +0.3, armour +2.
        {7, 1.1f, 0.9f, 140, 3, 0.2f, 0.9f, 3, 1.1f, 1.4f, 1},
        // Role 6: move speed +0.1, pickup +0.5 (added after the talent's product).
        {6, 1.1f, 0.6f, 140, 1, 0.2f, 0.9f, 3.5f, 1.2f, 1.4f, 1},
    };
    // The talents stay the same for all cases, so differences between rows come from the role.
    // Power is 1.1 for roles 7 and 6 and 1.1 + 0.1 = 1.2 for role 9. A cool-down bonus is
    // subtracted: 0.9 - 0.1 = 0.8.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "role " << c.role);
        DataManager::localData.roleid = c.role;
        BattleSetup::PreparePlayer();
        const PlayerInfo& t = stats();
        EXPECT_FLOAT_EQ(t.PowerRate, c.power);
        EXPECT_FLOAT_EQ(t.Resilience, c.resilience);
        EXPECT_FLOAT_EQ(t.MaxHP, c.maxHP);
        EXPECT_FLOAT_EQ(t.HP, c.maxHP) << "the run starts at full health";
        EXPECT_FLOAT_EQ(t.Armor, c.armor);
        EXPECT_FLOAT_EQ(t.BallisticRangeRate, c.range);
        EXPECT_FLOAT_EQ(t.BulletSpeedRate, 1.5f);
        EXPECT_FLOAT_EQ(t.CoolDownRate, c.cooldown);
        EXPECT_FLOAT_EQ(t.BulletLifeRate, 1.3f);
        EXPECT_EQ(t.ExtraBulletCount, c.extra);
        EXPECT_FLOAT_EQ(t.MoveSpeedRate, c.move);
        EXPECT_FLOAT_EQ(t.PickRange, c.pick);
        EXPECT_FLOAT_EQ(t.Lucky, 0.3f);
        EXPECT_FLOAT_EQ(t.ExpRate, c.exp);
        EXPECT_FLOAT_EQ(t.GoldRate, 1.1f);
        // Both values come from the row of level 1, where a run starts: the whole amount is still
        // needed.
        EXPECT_FLOAT_EQ(t.MaxExp, float(GameConfig::ExpConfig[1].m_exp));
        EXPECT_FLOAT_EQ(t.NeedExp, float(GameConfig::ExpConfig[1].m_exp));
        EXPECT_EQ(t.Level, 1);
    }
    // Role 8 has no row in the player table: no starting weapon, the first figure type.
    DataManager::localData.roleid = 8;
    BattleSetup::PreparePlayer();
    EXPECT_TRUE(stats().EnabledInitiativeWeaponList->empty());
    EXPECT_EQ(stats().PlayerType, PlayerType::Player1);
}

TEST_F(PlayerTest, PreparationStartsFromScratchEveryTime) {
    DataManager::localData.talentLevel[int(TalentType::MaxHP)] = 2;
    BattleSetup::PreparePlayer();
    // Leaves the traces of a played run in the record. The second preparation must remove them and
    // apply the talent to the base value, not to the 120 already reached.
    stats().Exp = 40;
    stats().Level = 4;
    stats().ReviveTimes = 1;
    BattleSetup::PreparePlayer();
    EXPECT_FLOAT_EQ(stats().MaxHP, 120) << "talents are not applied twice";
    EXPECT_FLOAT_EQ(stats().Exp, 0);
    EXPECT_EQ(stats().Level, 1);
    EXPECT_EQ(stats().ReviveTimes, 0);
    EXPECT_EQ(stats().EnabledInitiativeWeaponList->size(), 1u) << "only the starting weapon";
}

TEST_F(PlayerTest, StartingWeaponAndItsCountFollowTheRoleAndLockedWeaponsAreNotListed) {
    auto& unlocked = DataManager::localData.unlockedRoleDic;
    struct Case {
        int role;
        bool unlockRole;
        WeaponType weapon;
        int count;  // 0: the record's own count
        bool held;
    } cases[] = {
        {0, true, WeaponType::FireBall, 0, true},
        {2, true, WeaponType::HolyWater, 3, true},
        {4, true, WeaponType::Axe, 2, true},
        {5, true, WeaponType::Lightning, 3, true},
        // A role whose weapon is not in the run's list starts empty-handed.
        {5, false, WeaponType::Lightning, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "role " << c.role << (c.unlockRole ? "" : " (not owned)"));
        // Owning the role is what puts its weapon on the run's list. The last case takes role 5
        // away again, so the same weapon that was held one case earlier is now neither listed nor
        // held.
        unlocked.Set(c.role, c.unlockRole);
        DataManager::localData.roleid = c.role;
        BattleSetup::PreparePlayer();
        bool listed = false;
        for (BaseWeapon* w : *stats().WeaponList) listed |= w->weaponInfo.WeaponType == c.weapon;
        EXPECT_EQ(listed, c.held);
        ASSERT_EQ(stats().EnabledInitiativeWeaponList->size(), c.held ? 1u : 0u);
        if (!c.held) continue;
        BaseWeapon* w = stats().EnabledInitiativeWeaponList->front();
        EXPECT_EQ(w->weaponInfo.WeaponType, c.weapon);
        EXPECT_EQ(w->weaponInfo.Level, 1);
        if (c.count) {
            EXPECT_EQ(w->weaponInfo.Count, c.count);
        }
    }
    // Track, Whip and PeaceW never enter a run, whatever is owned.
    for (int r = 0; r < 10; ++r) unlocked.Set(r, true);
    BattleSetup::PreparePlayer();
    // The vectors are compared whole, so the order of the list is checked along with its content.
    std::vector<WeaponType> types;
    for (BaseWeapon* w : *stats().WeaponList) types.push_back(w->weaponInfo.WeaponType);
    EXPECT_EQ(types, (std::vector<WeaponType>{WeaponType::Knife, WeaponType::FireBall, WeaponType::Bible,
                                               WeaponType::HolyWater, WeaponType::Garlic, WeaponType::Bone,
                                               WeaponType::Cross, WeaponType::Lightning, WeaponType::Axe,
                                               WeaponType::Laser}));
}

TEST_F(PlayerTest, HealShowsTheAmountInGreenOneUnitAboveThePlayer) {
    HurtNumber::RegisterTemplate();
    PlacePlayer({2, 3});
    struct Case {
        float amount;
        const char* text;
    } cases[] = {{30, "+30"}, {12.5f, "+12.5"}, {0.25f, "+0.25"}, {120, "+120"}};
    for (const Case& c : cases) {
        // The player starts at full health, so the text gives the amount asked for and not the
        // points gained. Whole amounts show no decimals, others only those they need.
        player().TreatPlayer(c.amount, 0.2f);
        HurtNumber* shown = nullptr;
        // No frame runs between the cases, so earlier numbers may still be showing. The text tells
        // them apart, and inactive ones are passed over.
        for (auto& child : panel->effectController->gameObject()->children())
            if (auto* n = child->GetComponent<HurtNumber>(); n && child->activeSelf() && n->text->text == c.text) shown = n;
        ASSERT_NE(shown, nullptr) << c.text;
        EXPECT_NEAR(shown->gameObject()->Position().y, 4, 1e-4f);
        EXPECT_EQ(shown->text->color, HurtNumber::COLOR_GREEN);
    }
}
}  // namespace

namespace {
using HurtLook = BattleFixture;

// A hit shows a short white flash, a fading red and a ring, never the old magenta; with
// flashing reduced only the ring shows. The player's figure is never a solid silhouette.
TEST_F(HurtLook, AHitFlashesBrieflyAndRingsThePlayerAndReducedFlashingKeepsOnlyTheRing) {
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced" : "default");
        DataManager::localData.comfort.reduceFlashing = reduce;
        RunSeconds(1.2f);  // the last hurt is over, and so is the flash gap
        // A large reserve keeps a hit of one point far from death and from the low-health tint,
        // which leaves only the look of the hit itself.
        player().playerInfo.HP = player().playerInfo.MaxHP = 1000;
        player().PlayerHurt(1);
        float most = 0;
        bool ringed = false;
        // The ring has to appear and vanish again within these 60 frames, since it is checked as
        // inactive right after the loop.
        for (int f = 0; f < 60; ++f) {
            RunFrames(1);
            const SkeletonAnimation* s = player().m_playerFigureInfo.skeletonAnimation;
            ASSERT_NE(s, nullptr);
            // The colour matters only while some flash is mixed in; at 0 it may hold any value.
            if (s->flashAmount > 0) {
                EXPECT_NE(s->flashColor, Dx_Config::COLOR_PURPLE);
            }
            most = std::max(most, s->flashAmount);
            ringed = ringed || player().hurtRing->gameObject()->activeInHierarchy();
        }
        EXPECT_TRUE(ringed);
        EXPECT_FALSE(player().hurtRing->gameObject()->activeSelf()) << "the ring is brief";
        if (reduce) EXPECT_EQ(most, 0);
        else EXPECT_GT(most, 0);
        // The strongest flash must stay below 0.6 in both modes, so the figure's own colours
        // remain visible through it.
        EXPECT_LT(most, 0.6f);
    }
    // The setting belongs to the shared save data, so it goes back to its defaults for whatever
    // runs next.
    DataManager::localData.comfort = {};
}
}  // namespace
