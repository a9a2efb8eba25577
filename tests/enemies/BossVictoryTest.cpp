/*
 * Plays the end of a run against the boss through the real screens: arrival, fall, and what the
 * player is then asked. Both tests start a run, skip to the boss time, enable the spawner and step
 * frames until `m_BossLogicState` reaches 5, then kill the boss through `Damaged`. One takes the
 * result at once and checks the win and its reward; the other goes on, follows the endless mode by
 * setting the clock by hand, and ends on the result screen. Clock, boss and enemies are reached
 * through the live panel, so `StartRun` has to come first.
 */
#include "../ui/BattleScreensFixture.h"
#include "enemies/BaseBoss.h"
#include "enemies/Enemy.h"
#include "core/RunModes.h"
#include "ui/GoOnUI.h"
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
    // Goes through `GamePanel::ins` on every call, so it is valid once `StartRun` has built the
    // panel.
    static EnemiesController& Spawner() { return *GamePanel::ins->enemiesController; }
    // Gives null for a null root or a name not found under it; the tests dereference the result at
    // once, so the label has to exist by then.
    static Label* LabelUnder(SceneObject* root, const std::string& name) {
        SceneObject* n = root ? root->FindDeep(name) : nullptr;
        return n ? n->GetComponent<Label>() : nullptr;
    }
};

TEST_F(BossVictory, TheBannerAndBarComeInAndTheBeatenBossEndsTheRunAsAWin) {
    StartRun();
    // The checks below want exactly one kill and an HP that moves with the test's own hits, so the
    // weapons are set to level 0 before the spawner starts.
    for (BaseWeapon* w : *T().EnabledInitiativeWeaponList) w->weaponInfo.Level = 0;
    // Skips 1800 seconds and 3000 waves, the length of the normal schedule at 0.6 s a wave.
    Spawner().DebugAddTime_ToBoss();
    Spawner().SetEnabled(true);
    GameUI* hud = GameUI::ins;
    bool bannerShown = false;
    // The banner is gone again by state 5, so it has to be sampled on each frame. 600 frames, ten
    // seconds, bound the wait.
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

    // The expected text is built from the boss's HP after the hit, so armour taking something off
    // the 1000 does not matter.
    boss->Damaged(1000, {0, 3, 0});
    EXPECT_EQ(LabelUnder(hud->BossHP, "hp")->text, std::to_string(boss->enemyInfo.HP) + "/" + std::to_string(boss->enemyInfo.MaxHP));
    boss->enemyInfo.HP = 5;
    boss->Damaged(100, {0, 3, 0});
    boss->Damaged(100, {0, 3, 0});  // a second hit in the same pass
    // The second hit falls on a boss already dead and must not count another kill.
    EXPECT_EQ(GamePanel::ins->gameInfo.KilledNum, 1);
    EXPECT_EQ(boss->m_state, BossState::Death);
    EXPECT_TRUE(GameConfig::IsPause);
    EXPECT_FLOAT_EQ(hud->bossHpBar->fillAmount, 0);

    // The title is due between 3.4 and 3.6 s after the fall and the question between 5.4 and 5.6
    // s. These timers have to run although `IsPause` is true.
    RunSeconds(3.4f);
    EXPECT_FALSE(hud->gamewinTitle->activeSelf());
    RunSeconds(0.2f);
    EXPECT_TRUE(hud->gamewinTitle->activeSelf()) << "camera move, hold, then the victory title";
    RunSeconds(1.8f);
    EXPECT_FALSE(Shown(GoOnUI::Name));
    RunSeconds(0.2f);
    ASSERT_TRUE(Shown(GoOnUI::Name)) << "a standard run asks whether to go on";
    EXPECT_FALSE(Shown(UIManager::ResultUI));
    Press(GoOnUI::Name, "resultBtn");
    EXPECT_TRUE(Shown(UIManager::ResultUI));
    EXPECT_TRUE(ResultUI::ins->win);
    RunSeconds(0.5f);
    EXPECT_FALSE(Shown(UIManager::GameUI)) << "once the HUD has zoomed away";
    EXPECT_EQ(LabelUnder(Screen(UIManager::ResultUI)->FindDeep("header"), "words")->text, "挑战成功");
    EXPECT_TRUE(GameConfig::IsPause);
    const LocalData& d = DataManager::localData;
    // The key has to be there before `Find(5)` is dereferenced; the value it holds is the bought
    // flag.
    ASSERT_TRUE(d.unlockedRoleDic.ContainsKey(5));
    EXPECT_FALSE(*d.unlockedRoleDic.Find(5)) << "revealed, not bought";
    EXPECT_TRUE(d.playerInfo.islockrole);
    EXPECT_EQ(d.playerInfo.lockroleindex, 5);

    // A result reached any other way is not a win.
    UIManager::HideUI(UIManager::ResultUI);
    // Opened with no arguments in a standard run, the screen must not keep the `win` of its last
    // showing. The endless test opens it the same way and expects a win.
    UIManager::ShowUI(UIManager::ResultUI, UIManager::UI, {});
    EXPECT_FALSE(ResultUI::ins->win);
}
// Going on: the arena and the fallen boss go, the waves come back past 30:00, stronger each minute,
// and ten minutes after the fall the next boss comes; the death that ends it is a win.
TEST_F(BossVictory, GoingOnTurnsTheRunEndlessUntilDeathAndItEndsAsAWin) {
    // The portrait view: new enemies appear within culling range.
    GameConfig::ViewWidth = 5.5f * 1080 / 1920;
    // The view becomes about 3.09 by 5.5, measured from its centre, and is set before the run
    // starts.
    GameConfig::ViewHeight = 5.5f;
    StartRun();
    Spawner().DebugAddTime_ToBoss();
    Spawner().SetEnabled(true);
    for (int i = 0; i < 600 && Spawner().m_BossLogicState != 5; ++i) RunFrames(1);
    ASSERT_EQ(Spawner().m_BossLogicState, 5);
    BaseBoss* boss = Spawner().Boss();
    ASSERT_NE(boss, nullptr);
    boss->enemyInfo.HP = 1;
    boss->Damaged(100, {0, 3, 0});
    for (int i = 0; i < 600 && !Shown(GoOnUI::Name); ++i) RunFrames(1);
    ASSERT_TRUE(Shown(GoOnUI::Name));
    EXPECT_TRUE(Shown(UIManager::GameUI)) << "the HUD stays under the question";
    const int waveAtFall = Spawner().enemyWave;
    RunFrames(1);  // the question's buttons are bound on its first frame

    Press(GoOnUI::Name, "goOnBtn");
    // Kept because the next boss is timed from this moment and not from 30:00.
    const float fell = RunModes::Current().bossFellAt;
    EXPECT_EQ(RunModes::Current().mode, "endless");
    EXPECT_GE(fell, 1800);
    EXPECT_FALSE(GameConfig::IsPause);
    EXPECT_FALSE(Dx_Config::isBossLevel);
    EXPECT_FALSE(GameUI::ins->BossHP->activeSelf());
    RunSeconds(1);
    EXPECT_FALSE(Shown(GoOnUI::Name));
    EXPECT_EQ(Spawner().Boss(), nullptr) << "the fallen boss is gone";
    EXPECT_EQ(Spawner().AliveCount(), 0) << "so is its fence";

    RunSeconds(3);
    EXPECT_GT(Spawner().enemyWave, waveAtFall) << "the waves came back";
    EXPECT_GT(Spawner().AliveCount(), 0);
    // Two whole minutes past 30:00: every new enemy carries two minutes of growth.
    Spawner().GameTime() = RunModes::BossTime() + 125;
    // 125 s past the boss time is two whole minutes; the 5 s left over add nothing, so growth is 1
    // + 2 × rate, linear and not compounded.
    Spawner().GenerateEnemy(EnemyType::mummy, 1, GenerateType::Disperse);
    // `enemyPoolIndex` already points past the slot just filled. Adding 299 modulo 300 steps one
    // back without going negative: index 0 gives 299.
    const Enemy* mummy = Spawner().enemyPool[size_t((Spawner().enemyPoolIndex + 299) % 300)];
    const float growth = 1 + 2 * RunModes::Rules().endlessHpPerMinute;
    EXPECT_EQ(mummy->enemyInfo.MaxHP, int(std::lround(GameConfig::EnemyConfig[size_t(EnemyType::mummy)].m_maxHP * growth)));

    // Half a second before the boss is due: after 0.2 s there are 0.3 s to go, after 0.5 s more it
    // is 0.2 s overdue.
    Spawner().GameTime() = fell + RunModes::Rules().endlessBossEvery - 0.5f;
    RunSeconds(0.2f);
    EXPECT_FALSE(Spawner().isCallBoss);
    RunSeconds(0.5f);
    EXPECT_TRUE(Spawner().isCallBoss) << "the next boss, ten minutes after the fall";

    UIManager::HideUI(UIManager::GameUI);
    UIManager::ShowUI(UIManager::ResultUI, UIManager::UI, {});  // as a death without revive does
    EXPECT_TRUE(ResultUI::ins->win);
}
}  // namespace
