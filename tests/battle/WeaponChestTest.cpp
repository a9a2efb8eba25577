/*
 * Checks what a weapon chest gives: one more level for something held, the partner item of a
 * weapon at its maximum, or gold when nothing can be raised. Collecting a chest changes the run's
 * weapon and item lists or the player's gold, shows the result on the HUD panel and records it in
 * WeaponDrop's static fields. The chest's type tells the outcomes apart: 0 for a weapon, 1 for an
 * item and -1 for a purse.
 */
#include "../ui/BattleScreensFixture.h"
#include "battle/BaseDrop.h"
#include "battle/DropsController.h"
#include "core/DataManager.h"

namespace {
class WeaponChestTest : public BattleScreensFixture {
protected:
    void SetUp() override {
        BattleScreensFixture::SetUp();
        // The run must be started before the weapon is fetched, as starting it prepares the list.
        StartRun();
        pepper = T().EnabledInitiativeWeaponList->at(0);
    }
    /// Opens one chest the way a pickup does.
    WeaponDrop* Open() {
        // Placed 30 units away, out of reach, so Collect is the only thing that opens it. No frame
        // runs in between, and the caller can read the type from the returned chest.
        auto* chest = dynamic_cast<WeaponDrop*>(
            GamePanel::ins->dropsController->CreateNewItem({30, 0, 0}, ItemType::weapon));
        chest->Collect();
        return chest;
    }
    std::string PanelText(const char* child) {
        return GameUI::ins->getUI->FindDeep("di")->FindDeep(child)->GetComponent<Label>()->text;
    }
    /// Sum of every held weapon's and item's level.
    static int HeldLevels() {
        int n = 0;
        for (BaseWeapon* w : *T().EnabledInitiativeWeaponList) n += w->weaponInfo.Level;
        for (BasePassiveWeapon* p : *T().EnabledPassiveWeaponList) n += p->m_info.Level;
        return n;
    }
    BaseWeapon* pepper = nullptr;
};

TEST_F(WeaponChestTest, AChestPickedUpInPlayRaisesTheHeldWeaponAndTheHudSaysWhich) {
    ASSERT_EQ(pepper->weaponInfo.Level, 1);
    GamePanel::ins->dropsController->AddItem({0.3f, 0, 0}, ItemType::weapon);
    RunSeconds(1);
    EXPECT_EQ(pepper->weaponInfo.Level, 2);
    EXPECT_TRUE(GameConfig::IsPause);
    EXPECT_TRUE(GameUI::ins->boxUI->activeSelf());
    EXPECT_EQ(PanelText("name"), pepper->m_config.m_weaponName);
    EXPECT_EQ(PanelText("desc"), pepper->m_config.m_upgradeDesc[1]) << "the step from level 1 to 2";
    EXPECT_EQ(PanelText("grade"), "LV 2");
    EXPECT_EQ(WeaponDrop::openedCount, 1);
    // The name of what was raised, then its new level.
    EXPECT_EQ(WeaponDrop::lastOutcome, "FireBall 2");
    EXPECT_TRUE(GamePanel::ins->dropsController->dropsPool.empty());
}

TEST_F(WeaponChestTest, EachChestRaisesExactlyOneEntryByOneUntilAllAreAtTheirMaximum) {
    for (BaseWeapon* w : *T().WeaponList)
        if (w->weaponInfo.Level == 0) w->Upgrade();
    for (BasePassiveWeapon* p : *T().PassiveWeaponList) p->Upgrade();
    // Counts the levels still open: a weapon at level 1 of 8 adds 7.
    int room = 0;
    for (BaseWeapon* w : *T().EnabledInitiativeWeaponList) room += w->m_config.m_maxLevel - w->weaponInfo.Level;
    for (BasePassiveWeapon* p : *T().EnabledPassiveWeaponList) room += p->m_config.m_maxLevel - p->m_info.Level;
    ASSERT_GT(room, 20);
    // Two slots are free: the first chests bring the partners the save has not unlocked, whose
    // levels then need chests too.
    bool sawItem = false, sawWeapon = false;
    int opened = 0;
    // The 20 extra rounds leave space for the brought items and still end the loop if the chests
    // should never run dry.
    for (; opened < room + 20; ++opened) {
        const int before = HeldLevels();
        const WeaponDrop* chest = Open();
        if (chest->type == -1) break;
        ASSERT_EQ(HeldLevels(), before + 1) << "chest " << opened;
        (chest->type == 0 ? sawWeapon : sawItem) = true;
    }
    // The two free slots are filled by items of five levels each, which adds ten chests to those
    // counted beforehand. The chest that brings an item gives its first level, so it counts as one
    // of the five.
    EXPECT_EQ(opened, room + 2 * 5) << "every level, the two brought items' five each included";
    EXPECT_EQ(T().EnabledPassiveWeaponList->size(), 6u);
    EXPECT_TRUE(sawWeapon && sawItem);
    for (BaseWeapon* w : *T().EnabledInitiativeWeaponList) EXPECT_EQ(w->weaponInfo.Level, w->m_config.m_maxLevel);
    for (BasePassiveWeapon* p : *T().EnabledPassiveWeaponList) EXPECT_EQ(p->m_info.Level, p->m_config.m_maxLevel);
    EXPECT_EQ(Open()->type, -1) << "then only purses";
}

TEST_F(WeaponChestTest, AChestBringsTheLockedPartnerOfAWeaponAtItsMaximum) {
    // A new save lists the glove but not the spring, the magnifier or the oil.
    BaseWeapon* cactus = nullptr;
    for (BaseWeapon* w : *T().WeaponList)
        if (w->weaponInfo.WeaponType == WeaponType::Knife) cactus = w;
    ASSERT_TRUE(cactus);
    // Not held at the start, the cactus goes from level 0 to 7, one below its maximum of 8.
    for (int i = 0; i < 7; ++i) cactus->Upgrade();
    ASSERT_EQ(cactus->weaponInfo.Level, cactus->m_config.m_maxLevel - 1);
    const size_t listed = T().PassiveWeaponList->size();
    EXPECT_EQ(Open()->type, 0) << "one short of its maximum: the chest raises the build";

    // The chest before may have raised the pepper instead, so the cactus is upgraded by hand to be
    // sure that it stands at its maximum.
    cactus->Upgrade();
    const WeaponDrop* chest = Open();
    EXPECT_EQ(chest->type, 1);
    EXPECT_EQ(WeaponDrop::lastOutcome, "Spring 1") << "the cactus's partner";
    EXPECT_EQ(PanelText("name"), "弹簧");
    EXPECT_EQ(T().PassiveWeaponList->size(), listed + 1) << "level-ups can raise it from now on";
    // The run's list has grown, but the save must not: the item is still locked in the next run.
    EXPECT_FALSE(DataManager::localData.unlockedPassiveWeaponDic.ContainsKey(3)) << "a find of this run only";

    // The glove is on the save's list, so the next chest raises something already held.
    const int before = HeldLevels();
    Open();
    EXPECT_EQ(HeldLevels(), before + 1);
    EXPECT_EQ(T().PassiveWeaponList->size(), listed + 1);
}

TEST_F(WeaponChestTest, WithNothingToRaiseAChestIsAPurseOfTwentyFiveToNinetyNineGold) {
    while (pepper->weaponInfo.Level < pepper->m_config.m_maxLevel) pepper->Upgrade();
    // Start values outside the expected range, so the first purse replaces both.
    int lo = 1000, hi = 0;
    // There are 75 possible amounts. If they are equally likely, the chance that 300 purses all
    // miss the lowest five is (70/75)^300, about one in a billion, and the same holds for the
    // highest five.
    for (int i = 0; i < 300; ++i) {
        const int gold = Player::ins->playerInfo.gold;
        EXPECT_EQ(Open()->type, -1);
        // The purse is measured by the player's gold before and after, so this also proves that
        // the gold was paid out.
        const int amount = Player::ins->playerInfo.gold - gold;
        lo = std::min(lo, amount);
        hi = std::max(hi, amount);
    }
    EXPECT_GE(lo, 25);
    EXPECT_LE(hi, 99);
    EXPECT_LT(lo, 30) << "the whole range comes up";
    EXPECT_GT(hi, 94);
    EXPECT_EQ(pepper->weaponInfo.Level, pepper->m_config.m_maxLevel);
    EXPECT_EQ(PanelText("name"), "钱袋");
    EXPECT_EQ(PanelText("desc"), "里面有一些金币！");
    // A search for the prefix that may only match at position 0, so the text has to start with it.
    EXPECT_EQ(WeaponDrop::lastOutcome.rfind("gold ", 0), 0u);

    StartRun();
    EXPECT_EQ(WeaponDrop::openedCount, 0) << "counted per run";
}
}  // namespace
