/*
 * Plays three weapon evolutions through the level-up screen. For its recipe a test unlocks the
 * partner item, starts a run, raises weapon and item, fills the experience bar and presses the
 * offered evolution, then lets the evolved weapon fight for 4 s.
 */
#include "../ui/BattleScreensFixture.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/WeaponClasses.h"

namespace {
struct Recipe {
    WeaponType base, evolved;
    const char* pool;
};

class PlantEvolution : public BattleScreensFixture, public ::testing::WithParamInterface<Recipe> {
protected:
    void SetUp() override {
        BattleScreensFixture::SetUp();
        WeaponClasses::RegisterTemplates();
    }
};

// A player who has unlocked the partner item meets the recipe in play: the weapon at its maximum
// and the item held bring the evolution option, and choosing it makes the weapon fight as its
// evolved type.
TEST_P(PlantEvolution, RecipeIsOfferedAtLevelUpAndTheEvolvedWeaponFights) {
    const Recipe& c = GetParam();
    const int baseId = Dx_Config::WeaponTypeToIDDic.at(c.base);
    const int partner = DxWeaponManager::weaponFormula_Dic.at(baseId).m_needPassiceId;
    // Set before StartRun, so the run begins with the item unlocked.
    DataManager::localData.unlockedPassiveWeaponDic.Set(partner, true);
    StartRun();

    BaseWeapon* w = Weapon(c.base);
    ASSERT_NE(w, nullptr);
    MaxOut(w);
    for (BasePassiveWeapon* p : *T().PassiveWeaponList)
        if (p->m_config.m_id == partner) p->Upgrade();
    T().Level = 3;
    T().Exp = T().MaxExp;
    // With Exp at its maximum, the refresh brings up the level-up screen that the next checks
    // read.
    GameUI::ins->RefreshExpBar();
    ASSERT_TRUE(Shown(UIManager::LevelUpUI));
    ASSERT_FALSE(LevelUpUI::ins->shown.empty());
    EXPECT_EQ(LevelUpUI::ins->shown.back().kind, "evolution");
    // Options are numbered from 0 and the evolution comes last: with three shown it is option2.
    Press(UIManager::LevelUpUI, "option" + std::to_string(LevelUpUI::ins->shown.size() - 1));
    EXPECT_EQ(w->weaponInfo.WeaponType, c.evolved);
    EXPECT_TRUE(w->weaponInfo.IsEvolved);
    // Taken after the choice, so a rise shows shots fired by the evolved weapon.
    const int shots = w->shots;
    RunSeconds(4);
    EXPECT_FALSE(GameConfig::IsPause);
    EXPECT_GT(w->shots, shots);
    EXPECT_GT(ObjectPool::GetInstance()->HandedOutCount(c.pool), 0u) << "its evolved projectiles are out";
}

// The base type's name becomes the test's suffix, so the base types must differ between recipes.
INSTANTIATE_TEST_SUITE_P(Plants, PlantEvolution,
                         ::testing::Values(Recipe{WeaponType::Knife, WeaponType::Super_Knife, "Bullet_Cactus_Super"},
                                           Recipe{WeaponType::HolyWater, WeaponType::Super_HolyWater, "Bullet_Tomato_Super"},
                                           Recipe{WeaponType::Axe, WeaponType::Super_Watermelon, "Bullet_Watermelon_Super"}),
                         [](const auto& info) { return std::string(EnumName(info.param.base)); });
}  // namespace
