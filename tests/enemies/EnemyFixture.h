#pragma once
#include "../battle/BattleFixture.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "weapons/WeaponClasses.h"

/// The battle fixture with the enemy and weapon templates registered; the spawner stays off
/// unless a test drives it.
class EnemyFixture : public BattleFixture {
protected:
    void SetUp() override {
        EnemiesController::RegisterTemplates();
        WeaponClasses::RegisterTemplates();
        BattleFixture::SetUp();
        // The portrait view of the game: spawn points just outside it stay within culling range.
        GameConfig::ViewWidth = 5.5f * 1080 / 1920;
        GameConfig::ViewHeight = 5.5f;
    }
    EnemiesController& spawner() { return *panel->enemiesController; }
    /// One enemy of `type` placed at `pos` through the spawner's ring.
    Enemy* Spawn(EnemyType type, Vec2 pos) {
        spawner().GenerateEnemy(type, 1, GenerateType::Disperse);
        Enemy* e = spawner().enemyPool[size_t((spawner().enemyPoolIndex + 299) % 300)];
        e->gameObject()->SetPosition(pos);
        return e;
    }
    int Alive(EnemyType type) const { return panel->enemiesController->AliveCountByType()[size_t(type)]; }
};
