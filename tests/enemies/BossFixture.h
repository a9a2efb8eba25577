#pragma once
#include <vector>

#include "EnemyFixture.h"
#include "enemies/BaseBoss.h"
#include "enemies/ChomperBossBullets.h"
#include "enemies/ChomperWeapons.h"
#include "platform/Templates.h"
#include "weapons/BaseWeapon.h"

/// The battle with the boss templates registered, the player's weapons silent and no
/// regeneration, so only the test hurts the boss and only the boss hurts the player.
class BossFixture : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        for (BaseWeapon* w : *stats().EnabledInitiativeWeaponList) w->weaponInfo.Level = 0;
        player().playerInfo.Resilience = 0;
        PlacePlayer({0, 0});
    }

    /// A chomper boss standing at `pos`; `thinking` false keeps its state machine off so only
    /// the test starts skills.
    BaseBoss* MakeBoss(Vec2 pos, bool thinking = false) {
        SceneObject* obj = Templates::Instantiate("Boss_Chomper", panel->enemiesController->enemyParent);
        obj->SetPosition(pos);
        BaseBoss* b = obj->GetComponent<BaseBoss>();
        b->SetEnabled(thinking);
        return b;
    }

    /// Runs the boss level from 1800 s until the fight begins.
    void EnterFight() {
        spawner().DebugAddTime_ToBoss();
        spawner().SetEnabled(true);
        for (int i = 0; i < 600 && spawner().m_BossLogicState != 5; ++i) RunFrames(1);
        ASSERT_EQ(spawner().m_BossLogicState, 5);
    }

    /// Live boss bullets of type T under the enemy-bullet parent.
    template <class T>
    std::vector<T*> Live() const {
        std::vector<T*> out;
        for (const auto& c : panel->enemyBulletParent->children())
            if (auto* b = c->GetComponent<T>(); b && c->activeSelf() && b->isAlive) out.push_back(b);
        return out;
    }

    /// Living ordinary enemies of a type.
    std::vector<Enemy*> Living(EnemyType type) {
        std::vector<Enemy*> out;
        for (Enemy* e : spawner().enemyPool)
            if (e->IsAlive() && e->enemyInfo.EnemyType == type) out.push_back(e);
        return out;
    }

    float& PlayerHP() { return player().playerInfo.HP; }
};
