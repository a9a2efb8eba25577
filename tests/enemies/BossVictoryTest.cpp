#include "../ui/BattleScreensFixture.h"
#include "enemies/BaseBoss.h"
#include "ui/ResultUI.h"
#include "weapons/WeaponClasses.h"

namespace {
class BossVictory : public BattleScreensFixture {
protected:
    void SetUp() override {
        BattleScreensFixture::SetUp();
        EnemiesController::RegisterTemplates();
        WeaponClasses::RegisterTemplates();
    }
    static EnemiesController& Spawner() { return *GamePanel::ins->enemiesController; }
    static Label* LabelUnder(SceneObject* root, const std::string& name) {
        SceneObject* n = root ? root->FindDeep(name) : nullptr;
        return n ? n->GetComponent<Label>() : nullptr;
    }
};

TEST_F(BossVictory, TheBannerAndBarComeInAndTheBeatenBossEndsTheRunAsAWin) {
    StartRun();
    for (BaseWeapon* w : *T().EnabledInitiativeWeaponList) w->weaponInfo.Level = 0;
    Spawner().DebugAddTime_ToBoss();
    Spawner().SetEnabled(true);
    GameUI* hud = GameUI::ins;
    bool bannerShown = false;
    for (int i = 0; i < 600 && Spawner().m_BossLogicState != 5; ++i) {
        RunFrames(1);
        bannerShown = bannerShown || hud->BossShow->activeSelf();
    }
    ASSERT_EQ(Spawner().m_BossLogicState, 5);
    EXPECT_TRUE(bannerShown);
    EXPECT_FALSE(hud->BossShow->activeSelf());
    BaseBoss* boss = Spawner().Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(hud->BossHP->activeSelf());
    EXPECT_EQ(LabelUnder(hud->BossHP, "name")->text, boss->bossInfo.m_name);

    boss->Damaged(1000, {0, 3, 0});
    EXPECT_EQ(LabelUnder(hud->BossHP, "hp")->text, std::to_string(boss->enemyInfo.HP) + "/" + std::to_string(boss->enemyInfo.MaxHP));
    boss->enemyInfo.HP = 5;
    boss->Damaged(100, {0, 3, 0});
    boss->Damaged(100, {0, 3, 0});  // a second hit in the same pass
    EXPECT_EQ(GamePanel::ins->gameInfo.KilledNum, 1);
    EXPECT_EQ(boss->m_state, BossState::Death);
    EXPECT_TRUE(GameConfig::IsPause);
    EXPECT_FLOAT_EQ(hud->bossHpBar->fillAmount, 0);

    RunSeconds(3.4f);
    EXPECT_FALSE(hud->gamewinTitle->activeSelf());
    RunSeconds(0.2f);
    EXPECT_TRUE(hud->gamewinTitle->activeSelf()) << "camera move, hold, then the victory title";
    RunSeconds(1.8f);
    EXPECT_FALSE(Shown(UIManager::ResultUI));
    RunSeconds(0.2f);
    EXPECT_TRUE(Shown(UIManager::ResultUI));
    EXPECT_TRUE(ResultUI::ins->win);
    RunSeconds(0.5f);
    EXPECT_FALSE(Shown(UIManager::GameUI)) << "once the HUD has zoomed away";
    EXPECT_EQ(LabelUnder(Screen(UIManager::ResultUI)->FindDeep("header"), "words")->text, "挑战成功");
    EXPECT_TRUE(GameConfig::IsPause);
    const LocalData& d = DataManager::localData;
    ASSERT_TRUE(d.unlockedRoleDic.ContainsKey(5));
    EXPECT_FALSE(*d.unlockedRoleDic.Find(5)) << "revealed, not bought";
    EXPECT_TRUE(d.playerInfo.islockrole);
    EXPECT_EQ(d.playerInfo.lockroleindex, 5);

    // A result reached any other way is not a win.
    UIManager::HideUI(UIManager::ResultUI);
    UIManager::ShowUI(UIManager::ResultUI, UIManager::UI, {});
    EXPECT_FALSE(ResultUI::ins->win);
}
}  // namespace
