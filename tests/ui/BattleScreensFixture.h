/*
 * Sets up everything a battle screen test needs and puts the process-wide state back afterwards.
 * SetUp clears the static managers, loads the shipped content, builds the scene roots and
 * registers the screen templates; StartRun then opens the battle and the HUD on top of that. A
 * test that needs ads calls InstallAds before StartRun. The static helpers find screens, press
 * buttons and read level-up options through the same managers.
 */
#pragma once
#include <string>

#include "../TestWorld.h"
#include "../host/HostTestSupport.h"
#include "battle/BattleSetup.h"
#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/DxWeaponManager.h"
#include "core/GameMain.h"
#include "enemies/EnemiesController.h"
#include "host/AAAUMengEvent.h"
#include "host/HostBridge.h"
#include "platform/Archive.h"
#include "platform/Physics2D.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "platform/WorldRender.h"
#include "services/AchievementController.h"
#include "services/ObjectPool.h"
#include "ui/BattleScreens.h"
#include "ui/GameUI.h"
#include "ui/LevelUpUI.h"
#include "ui/MenuScreens.h"
#include "ui/StartUI.h"
#include "ui/UIManager.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"

/// A run as the start button begins it, on a fresh first-run save with the shipped content:
/// the battle under "NORMAL", the HUD and the other screens under "MainCanvas/UI". The enemy
/// spawner is off so only the screens change the field.
class BattleScreensFixture : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Physics2D::Reset();
        ObjectPool::ResetForTests();
        UIManager::Reset();
        DataManager::ResetForTests();
        AAAUMengEvent::Reset();
        AchievementController::tempEnemyIdAndKillCount.clear();
        GameMain::videoHandler = nullptr;
        // A failure here leaves SetUp early; gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(Archive::Open(std::string(VERDANT_SOURCE_DIR) + "/assets"));
        DataManager::LoadJson();
        DataManager::InitGameData();
        // Set after the game data is initialised, so that these values are the ones the run sees
        // and no guide interrupts a test that did not ask for one.
        DataManager::localData.isGuidedLevelUp = true;
        DataManager::localData.isguide = false;
        SceneObject* cam = Scene::Create("MainCamera");
        cam->localPosition = {0, 0, -8};
        cam->AddComponent<Camera>();
        // These roots must exist before a screen is shown, because ShowUI is told to place screens
        // under them.
        Scene::Create("NORMAL");
        SceneObject* canvas = Scene::Create("MainCanvas");
        canvas->EnsureRect().Stretch();
        canvas->AddChild("UI")->EnsureRect().Stretch();
        GamePanel::RegisterTemplates();
        MenuScreens::RegisterTemplates();
        BattleScreens::RegisterTemplates();
    }
    void TearDown() override {
        // The host was given the address of hostCalls, so it is uninstalled while the fixture
        // still owns that list.
        HostBridge::Uninstall();
        TestWorld::TearDown();
        Physics2D::Reset();
        Scene::physicsStep = nullptr;
        ObjectPool::ResetForTests();
        UIManager::Reset();
        DataManager::ResetForTests();
    }

    /// Prepares the player, shows the battle and the HUD; with skipTitle, waits out the start title.
    void StartRun(bool skipTitle = true) {
        // The order matters: the player is prepared before the battle opens, and GamePanel::ins is
        // used as soon as its screen has been shown. 2.1 s is just past the two-second start
        // title, so by default a test begins with the battle running.
        BattleSetup::PreparePlayer();
        UIManager::ShowUI(UIManager::GamePanel, UIManager::NORMAL, {});
        GamePanel::ins->enemiesController->SetEnabled(false);
        UIManager::ShowUI(UIManager::GameUI, UIManager::UI, {});
        GameConfig::IsPause = false;
        if (skipTitle) RunSeconds(2.1f);
    }

    /// A host whose ads are on (`ggtype`), answering every rewarded video with success at once.
    void InstallAds(int ggtype = 2) {
        HostBridge::Install(AppOptions{}, std::make_unique<RecordingHost>(ggtype, &hostCalls), HostBridge::Layout());
        GameMain::videoHandler = [](std::function<void()> succ) {
            if (succ) succ();
        };
        // One frame passes before the test goes on with the new host.
        RunFrames(1);
    }
    std::vector<std::string> hostCalls;

    static PlayerInfo& T() { return Player::Template(); }
    static bool Shown(const std::string& screen) {
        // Looking with count first keeps a mere question from adding an empty entry to the list. A
        // screen that was never opened, or whose parent is hidden, counts as not shown.
        SceneObject* s = UIManager::panelList.count(screen) ? UIManager::panelList[screen].get() : nullptr;
        return s && s->activeInHierarchy();
    }
    // Only for screens that have been opened before; for an unknown name operator[] adds an empty
    // entry and the result is null.
    static SceneObject* Screen(const std::string& screen) { return UIManager::panelList[screen].get(); }
    static void Press(const std::string& screen, const std::string& node) {
        SceneObject* n = Screen(screen)->FindDeep(node);
        ASSERT_NE(n, nullptr) << node;
        // A hidden button fails the test instead of being clicked, as a player could not reach it.
        // The failure ends only this helper, and the calling test goes on.
        ASSERT_TRUE(n->activeInHierarchy()) << node;
        n->GetComponent<Button>()->Click();
    }
    static BaseWeapon* Weapon(WeaponType type) {
        // Gives the first weapon of the type, or null when the player does not carry one.
        for (BaseWeapon* w : *T().WeaponList)
            if (w->weaponInfo.WeaponType == type) return w;
        return nullptr;
    }
    static void MaxOut(BaseWeapon* w) {
        while (w->weaponInfo.Level < w->m_config.m_maxLevel) w->Upgrade();
    }
    static void MaxOut(BasePassiveWeapon* p) {
        while (p->m_info.Level < p->m_config.m_maxLevel) p->Upgrade();
    }
    /// Option buttons on the level-up screen now, in order.
    static std::vector<SceneObject*> Options() {
        std::vector<SceneObject*> out;
        SceneObject* parent = LevelUpUI::ins ? LevelUpUI::ins->optionsParent : nullptr;
        // Without an open level-up screen the list is empty. Children that are hidden or already
        // marked destroyed are skipped, since they can still hang under the parent. The pointers
        // stay owned by it, so fetch them again after the options change.
        if (!parent) return out;
        for (auto& c : parent->children())
            if (c->activeSelf() && !c->IsDestroyed()) out.push_back(c.get());
        return out;
    }
};
