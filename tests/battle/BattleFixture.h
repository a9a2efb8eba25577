#pragma once
#include <string>

#include "../TestWorld.h"
#include "battle/BattleSetup.h"
#include "battle/DropsController.h"
#include "battle/GamePanel.h"
#include "battle/MoveController.h"
#include "battle/Player.h"
#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "enemies/EnemiesController.h"
#include "enemies/HurtNumber.h"
#include "platform/Archive.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/WorldRender.h"
#include "services/ObjectPool.h"
#include "ui/UIManager.h"

/// The battle scene of a fresh first-run save with the shipped content, unpaused, with a camera.
/// Nothing but the battle exists: no HUD, no start screen.
class BattleFixture : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Physics2D::Reset();
        ObjectPool::ResetForTests();
        // Its merge windows are kept by frame number, which every test starts again from zero.
        HurtNumber::ResetHits();
        UIManager::Reset();
        DataManager::ResetForTests();
        ASSERT_TRUE(Archive::Open(std::string(VERDANT_SOURCE_DIR) + "/assets"));
        DataManager::LoadJson();
        DataManager::InitGameData();
        // Tests that want the gem guide switch it back on.
        DataManager::localData.isGuidedLevelUp = true;
        Player::setScreenDamage = nullptr;
        DropsController::refreshExpBar = nullptr;
        SceneObject* cam = Scene::Create("MainCamera");
        cam->localPosition = {0, 0, -8};
        cam->AddComponent<Camera>();
        GamePanel::RegisterTemplates();
        StartBattle();
    }
    void TearDown() override {
        TestWorld::TearDown();
        Physics2D::Reset();
        Scene::physicsStep = nullptr;
        ObjectPool::ResetForTests();
        UIManager::Reset();
        DataManager::ResetForTests();
    }
    /// The start button's path: prepare the player, show (and reset) the battle, resume.
    void StartBattle() {
        BattleSetup::PreparePlayer();
        if (!panel) panel = Templates::Instantiate("GamePanel")->GetComponent<GamePanel>();
        panel->OnShow({});
        // Most tests want a quiet field; the spawner is switched on where enemies matter.
        panel->enemiesController->SetEnabled(withEnemies);
        GameConfig::IsPause = false;
    }
    Player& player() { return *panel->player; }
    PlayerInfo& stats() { return Player::Template(); }
    void PlacePlayer(Vec2 p) { panel->playerNode->SetPosition(p); }

    GamePanel* panel = nullptr;
    bool withEnemies = false;
};
