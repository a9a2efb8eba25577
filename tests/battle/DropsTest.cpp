/*
 * Checks the items lying on the battle field, from their placing through the flight to the player
 * to the gain on pickup. A test places drops with AddItem, or CreateNewItem when it needs the
 * pointer, lets simulated time pass, then reads the pool and the player's records. Distances count
 * from the origin, where the player is taken to stand. The pause and boss-level flags are global,
 * so a test that sets one also puts it back.
 */
#include "BattleFixture.h"
#include "host/AAAUMengEvent.h"
#include "ui/UIManager.h"
#include "weapons/BaseWeapon.h"

namespace {
class DropsTest : public BattleFixture {
protected:
    DropsController& drops() { return *panel->dropsController; }
};

TEST_F(DropsTest, ADropExactlyAtThePickupRangeStaysAndOneJustInsideFlies) {
    const float range = stats().PickRange;
    // The comparison is strict: a drop at exactly the range stays, while one 0.01 nearer flies.
    BaseDrop* at = drops().CreateNewItem({range, 0, 0}, ItemType::RoastChicken);
    BaseDrop* inside = drops().CreateNewItem({0, -(range - 0.01f), 0}, ItemType::RoastChicken);
    // Long enough for the flight to begin, yet short enough for the drop to be still there to
    // read. After the further second it has left the pool, so its pointer is not used again.
    RunSeconds(0.25f);
    EXPECT_EQ(at->itemState, ItemState::Alive);
    EXPECT_NE(inside->itemState, ItemState::Alive);
    RunSeconds(1);
    EXPECT_EQ(drops().dropsPool.size(), 1u) << "the chicken inside the range was eaten";
}

TEST_F(DropsTest, GemExperienceIsMultipliedAtPickupTimeAndPausedGemsStayPut) {
    drops().AddItem({0.5f, 0, 0}, ItemType::ExpGem_1);
    // Set before the first frame, because a gem at 0.5 would otherwise be picked up.
    GameConfig::IsPause = true;
    RunSeconds(1);
    ASSERT_EQ(drops().dropsPool.size(), 1u) << "paused: hop tweens only, no pickup";
    EXPECT_NEAR(drops().dropsPool[0]->gameObject()->Position().y, 0, 1e-4f) << "hopped up and back down";
    // Changed while the gem already lies on the field, so the result shows that the rate is read
    // at pickup and not at creation. With a rate of 2, the expected 10 means a gem worth 5.
    stats().ExpRate = 2;
    GameConfig::IsPause = false;
    RunSeconds(1);
    EXPECT_TRUE(drops().dropsPool.empty());
    EXPECT_FLOAT_EQ(stats().Exp, 10);
}

TEST_F(DropsTest, GoldAddsItsValueToTheRunAndBossLevelsDropNothing) {
    drops().AddItem({0.2f, 0, 0}, ItemType::Gold_2, {std::any(20)});
    RunSeconds(1);
    EXPECT_EQ(player().playerInfo.gold, 20);
    // The gold has left the pool by now, so an empty pool at the end proves that neither call
    // below added anything.
    Dx_Config::isBossLevel = true;
    drops().AddItem({0.2f, 0, 0}, ItemType::ExpGem_0);
    drops().AddItem({0.2f, 0, 0}, ItemType::Empty);
    Dx_Config::isBossLevel = false;
    EXPECT_TRUE(drops().dropsPool.empty());
}

TEST_F(DropsTest, WithFiveThousandDropsAFurtherOneIsDiscarded) {
    // At x = 50 the drops are out of reach, so none is collected and the pool fills exactly to the
    // limit.
    for (int i = 0; i < GameConfig::MaxDropNum; ++i) drops().AddItem({50, float(i % 50), 0}, ItemType::RoastChicken);
    ASSERT_EQ(drops().dropsPool.size(), size_t(GameConfig::MaxDropNum));
    // A discarded drop must not move the pool's index either, so its value is kept for comparison.
    const int cursor = drops().dropsPoolIndex;
    drops().AddItem({50, 0, 0}, ItemType::RoastChicken);
    EXPECT_EQ(drops().dropsPool.size(), size_t(GameConfig::MaxDropNum));
    EXPECT_EQ(drops().dropsPoolIndex, cursor);
    RunFrames(1);
    EXPECT_EQ(drops().dropsParent->childCount(), size_t(GameConfig::MaxDropNum));
}

TEST_F(DropsTest, GemGuideRunsOnceOnTheFirstGemOfASave) {
    DataManager::localData.isGuidedLevelUp = false;
    // Thirty units away the gem is never picked up, which keeps the counts below exact.
    drops().AddItem({30, 0, 0}, ItemType::ExpGem_0);
    // The flag changes as soon as the gem is added, well before the guide's gems arrive, so a
    // second gem in between cannot start the guide again.
    EXPECT_TRUE(DataManager::localData.isGuidedLevelUp);
    // The guide's gems come between 0.7 and 0.9 seconds: one drop before, 1 + 5 = 6 after, and 7
    // with the last gem.
    RunSeconds(0.7f);
    EXPECT_EQ(drops().dropsPool.size(), 1u);
    RunSeconds(0.2f);
    // Without a guide screen the five blue gems come at once and the battle goes on.
    EXPECT_EQ(drops().dropsPool.size(), 6u);
    EXPECT_FALSE(GameConfig::IsPause);
    drops().AddItem({30, 0, 0}, ItemType::ExpGem_0);
    RunSeconds(1);
    EXPECT_EQ(drops().dropsPool.size(), 7u) << "no second guide";
}

TEST_F(DropsTest, DropsInFlightGoWithTheFieldAndNewOnesStillFly) {
    const float range = stats().PickRange;
    for (int i = 0; i < 3; ++i) drops().AddItem({0, -(range - 0.01f), 0}, ItemType::RoastChicken);
    RunSeconds(0.25f);
    for (BaseDrop* d : drops().dropsPool) ASSERT_NE(d->itemState, ItemState::Alive) << "in flight";
    // Called in mid-flight on purpose: flights that outlive their drops must neither bring objects
    // back nor block later pickups, which the gold below checks.
    drops().Init();  // a new run clears the field while they fly
    RunSeconds(1);
    EXPECT_EQ(drops().dropsParent->childCount(), 0u);
    drops().AddItem({0.2f, 0, 0}, ItemType::Gold_1, {std::any(5)});
    RunSeconds(1.5f);
    EXPECT_TRUE(drops().dropsPool.empty());
    EXPECT_EQ(player().playerInfo.gold, 5);
}

// The spots a scan of every drop reads must be what the drops themselves say after each way a
// drop or the field can change: hops and scatters, a move in code, the whole field moved, a
// flight begun, a pickup and a new drop.
TEST_F(DropsTest, SpotsFollowEveryDrop) {
    // Entry i of the spots belongs to entry i of the pool, so both order and length must agree.
    // The spots are fetched anew on every call, and positions are compared exactly, with no
    // tolerance.
    auto expectSpotsMatch = [&](const char* after) {
        SCOPED_TRACE(after);
        const auto& spots = drops().Spots();
        ASSERT_EQ(spots.size(), drops().dropsPool.size());
        for (size_t i = 0; i < spots.size(); ++i) {
            const BaseDrop* d = drops().dropsPool[i];
            EXPECT_EQ(spots[i].position, d->gameObject()->Position().xy()) << i;
            EXPECT_EQ(spots[i].alive, d->itemState == ItemState::Alive) << i;
            EXPECT_EQ(spots[i].type, d->itemType) << i;
        }
    };
    const float range = stats().PickRange;
    drops().AddItem({20, 0, 0}, ItemType::ExpGem_0);
    drops().AddItem({0, 20, 0}, ItemType::Gold_1, {std::any(2)});
    drops().AddItem({-20, 0, 0}, ItemType::RoastChicken);
    // Only the chest lies within the range. The other three are 20 units out and stay, so flying
    // and resting drops are compared together.
    drops().AddItem({0, -(range - 0.01f), 0}, ItemType::weapon);
    expectSpotsMatch("made");
    RunSeconds(0.1f);
    expectSpotsMatch("mid-hop");
    RunSeconds(0.15f);
    expectSpotsMatch("the chest in flight");
    drops().dropsPool[0]->gameObject()->SetPosition(Vec2{21, 1});
    expectSpotsMatch("moved in code");
    // Moves every drop in the world without touching any of them, so spots refreshed only when a
    // drop itself moves would be stale here.
    drops().dropsParent->localPosition = Vec3(1, 2, 0);
    expectSpotsMatch("the field moved");
    RunSeconds(1.5f);
    expectSpotsMatch("the chest picked up");
    drops().AddItem({5, 5, 0}, ItemType::ExpGem_1);
    RunSeconds(0.05f);
    expectSpotsMatch("a new gem");
}

TEST_F(DropsTest, AChestReachingThePlayerOpensAndLeavesTheMap) {
    BaseWeapon* held = stats().EnabledInitiativeWeaponList->at(0);
    drops().AddItem({0.3f, 0, 0}, ItemType::weapon);
    RunSeconds(1.5f);
    EXPECT_TRUE(drops().dropsPool.empty());
    EXPECT_EQ(held->weaponInfo.Level, 2) << "the one held weapon rose";
}

TEST_F(DropsTest, ShowingTheBattleAgainLeavesAFreshField) {
    drops().AddItem({30, 0, 0}, ItemType::ExpGem_0);
    panel->gameInfo.KilledNum = 7;
    panel->gameInfo.Gamelv = 3;
    // One active child and one inactive: the restart removes the first and keeps the second, which
    // waits to be used again.
    panel->weaponParent->AddChild("spent projectile");
    panel->weaponParent->AddChild("waiting in its pool")->SetActive(false);
    AAAUMengEvent::isOnFrameEvent = true;
    StartBattle();
    // Counts of children are read after a frame, so that objects removed by the restart have left
    // the lists.
    RunFrames(1);
    ASSERT_EQ(panel->weaponParent->childCount(), 1u);
    EXPECT_EQ(panel->weaponParent->GetChild(0)->name, "waiting in its pool");
    EXPECT_TRUE(drops().dropsPool.empty());
    EXPECT_EQ(drops().dropsParent->childCount(), 0u);
    EXPECT_EQ(panel->gameInfo.KilledNum, 0);
    EXPECT_EQ(panel->gameInfo.Gamelv, 1);
    EXPECT_FALSE(AAAUMengEvent::isOnFrameEvent) << "the frame-rate report may be sent again";
}
}  // namespace
