/*
 * Checks the breakable props of the battle: where and when they are placed, what breaking one
 * leaves behind, and how broken ones are used again. AddProp either revives a broken prop in the
 * pool, makes a new one, or does nothing at the limit or in a boss level. Breaking goes through
 * Prop::Open, called by a test or set off by a weapon's hit, and the result lands in the pool of
 * drops. The last test plays a whole run in a separate process and reads the reported state.
 */
#include "../GameProcess.h"
#include "../enemies/EnemyFixture.h"
#include "battle/BaseDrop.h"
#include "battle/Prop.h"
#include "battle/PropsController.h"
#include "weapons/PepperBullet.h"
#include "weapons/PepperWeapon.h"

namespace {
class PropsTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // The fixture's own setup has to come first, since the panel and the weapon list are used
        // from here on.
        PlacePlayer({0, 0});
        // Weapons fire only where a test asks.
        for (BaseWeapon* w : *stats().EnabledInitiativeWeaponList) w->accumulateTime = -1000;
    }
    PropsController& props() { return *panel->propsController; }
    // Finds the prop by its exact position among those standing, which works for a new prop and a
    // revived one alike. Returns null when nothing was placed there.
    Prop* AddAt(Vec2 p) {
        props().AddProp(Vec3(p, 0), PropType::Torch);
        for (Prop* prop : props().propsPool)
            if (prop->isAlive && prop->gameObject()->Position().xy() == p) return prop;
        return nullptr;
    }
    std::vector<BaseDrop*>& drops() { return panel->dropsController->dropsPool; }
};

TEST_F(PropsTest, APepperBreaksAPropWhichDropsAChickenOrACoinOnce) {
    Prop* prop = AddAt({1.2f, -0.4f});  // its box reaches up over the pepper
    ASSERT_NE(prop, nullptr);
    PepperWeapon* pepper = dynamic_cast<PepperWeapon*>(stats().EnabledInitiativeWeaponList->at(0));
    pepper->weaponInfo.Count = 1;
    pepper->Attack();  // circles through the prop at (1.2, 0)
    RunFrames(3);
    EXPECT_FALSE(prop->isAlive);
    EXPECT_FALSE(prop->gameObject()->activeSelf());
    ASSERT_EQ(drops().size(), 1u);
    const BaseDrop* d = drops()[0];
    // The kind of drop is left to chance, so both are accepted. A coin must carry 1 to 25 gold and
    // have the type that fits its value.
    if (d->itemType != ItemType::RoastChicken) {
        const int value = dynamic_cast<const GoldDrop*>(d)->goldNum;
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 25);
        EXPECT_EQ(d->itemType, Prop::CoinFor(value));
    }
    EXPECT_TRUE(pepper->bulletList.empty() || pepper->bulletList[0].Get()) << "the pepper flies on";
    prop->Open();
    EXPECT_EQ(drops().size(), 1u) << "a broken prop drops nothing more";
    EXPECT_EQ(DataManager::localData.s_destoryPropCount, 1);
    EXPECT_EQ(props().brokenCount, 1);
}

TEST_F(PropsTest, CoinsBelowTenAreSmallAndBothDropsComeUp) {
    EXPECT_EQ(Prop::CoinFor(1), ItemType::Gold_1);
    EXPECT_EQ(Prop::CoinFor(9), ItemType::Gold_1);
    EXPECT_EQ(Prop::CoinFor(10), ItemType::Gold_2);
    EXPECT_EQ(Prop::CoinFor(25), ItemType::Gold_2);
    int chickens = 0, coins = 0;
    for (int i = 0; i < 100; ++i) {
        // The same spot each time: the previous torch is broken, so it can be revived here, and
        // the pool stays at one entry through all hundred rounds.
        Prop* prop = AddAt({20, 0});
        ASSERT_NE(prop, nullptr);
        prop->Open();
        ItemType t = drops().back()->itemType;
        (t == ItemType::RoastChicken ? chickens : coins) += 1;
        if (t != ItemType::RoastChicken) {
            const int value = dynamic_cast<GoldDrop*>(drops().back())->goldNum;
            ASSERT_TRUE(value >= 1 && value <= 25) << value;
            ASSERT_EQ(t, Prop::CoinFor(value));
        }
    }
    // Generous bounds, as the kinds are drawn at random: each needs at least 26 of the 100.
    EXPECT_GT(chickens, 25);
    EXPECT_GT(coins, 25);
    EXPECT_EQ(props().propsPool.size(), 1u) << "the broken torch was revived each time";
}

TEST_F(PropsTest, DuringABossLevelNoPropIsPlacedAndABreakDropsNothing) {
    // Placed before the flag is set, because during a boss level it could not be placed at all.
    Prop* prop = AddAt({20, 0});
    Dx_Config::isBossLevel = true;
    props().AddProp({21, 0, 0}, PropType::Torch);
    EXPECT_EQ(props().propsPool.size(), 1u);
    prop->Open();
    EXPECT_FALSE(prop->isAlive);
    EXPECT_TRUE(drops().empty());
    Dx_Config::isBossLevel = false;
}

TEST_F(PropsTest, FarPropsAreRemovedAtTheNextCheckAndFortyStandingStopNewOnes) {
    // Only distances beyond 25 count as far: 25.5 goes, while exactly 25 stays. The removed prop's
    // pointer is not used after the check.
    Prop* far = AddAt({25.5f, 0});
    Prop* edge = AddAt({0, 25});
    ASSERT_TRUE(far && edge);
    RunSeconds(2.05f);
    ASSERT_EQ(props().propsPool.size(), 1u);
    EXPECT_EQ(props().propsPool[0], edge);

    // Starts at 1 because the edge prop still stands, so 39 more make forty. They fill rows of
    // eight, from (1, 10) to (7, 14), and no two share a spot.
    for (int i = 1; i < GameConfig::MaxPropNum; ++i) AddAt({float(i % 8), 10.0f + float(i / 8)});
    ASSERT_EQ(props().StandingCount(), GameConfig::MaxPropNum);
    props().AddProp({-5, -5, 0}, PropType::Torch);
    EXPECT_EQ(props().propsPool.size(), size_t(GameConfig::MaxPropNum)) << "skipped";
    Prop* broken = props().propsPool[7];
    // With one broken, 39 are standing and a new prop is allowed again. It takes over the broken
    // entry, so the pool does not grow.
    broken->Open();
    props().AddProp({-5, -5, 0}, PropType::Torch);
    EXPECT_TRUE(broken->isAlive) << "revived in place";
    EXPECT_EQ(broken->gameObject()->Position().xy(), (Vec2{-5, -5}));
}

TEST_F(PropsTest, APropIsPlacedOutsideTheViewEveryTwentySecondsAndANewRunClearsThem) {
    RunSeconds(19.9f);
    EXPECT_TRUE(props().propsPool.empty());
    // Crosses the twenty-second mark, from 19.9 to 20.1.
    RunSeconds(0.2f);
    ASSERT_EQ(props().propsPool.size(), 1u);
    const Vec2 p = props().propsPool[0]->gameObject()->Position().xy();
    // Beyond the view on one axis is enough; the player stands at the origin, so the coordinates
    // are the distances.
    EXPECT_TRUE(std::abs(p.x) > GameConfig::ViewWidth || std::abs(p.y) > GameConfig::ViewHeight) << p.x << "," << p.y;
    StartBattle();
    RunFrames(1);
    EXPECT_TRUE(props().propsPool.empty());
    EXPECT_EQ(props().propsParent->childCount(), 0u);
}

TEST(PropsRun, TorchesStandAndBreakInABotRun) {
    const GameProcess r = GameProcess::Run("--seed 4 --bot", "wait 2.2\nclick StartUI/startBtn\nwait 50\nstate\n");
    ASSERT_EQ(r.code, 0) << r.output;
    const auto states = r.States();
    ASSERT_FALSE(states.empty());
    const auto& props = states.back()["props"];
    // Fifty seconds hold two placements, at 20 and 40. A torch may have been broken by then, so
    // both counts are added.
    EXPECT_GE(props["standing"].get<int>() + props["broken"].get<int>(), 2) << props.dump();
    EXPECT_GE(props["broken"].get<int>(), 1) << props.dump();
}
}  // namespace
