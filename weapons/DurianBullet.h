#pragma once
#include <vector>

#include "platform/SceneObject.h"
#include "weapons/BaseBullet.h"

class SpriteRenderer;

/// An enemy the aura has hit and the seconds since.
struct DurianEnemyInfo {
    Ref<BaseEnemy> enemy;
    float Time = 0;
};

/// The durian's aura: follows the player, turns slowly, pulses, and hits each enemy inside it
/// once per cooldown, whether the enemy stays in it or leaves and comes back.
class DurianBullet : public BaseBullet {
public:
    /// Seconds between two hits on one enemy (the weapon's cooldown, refreshed every frame).
    float coolTime = 1;
    std::vector<SpriteRenderer*> spriteRenderers;
    std::vector<DurianEnemyInfo> enemyList;
    float alphaNum = 1;
    bool isAdd = true;

    void Update() override;
    void OnContactEnter(const Collision2D& collision) override;
    void OnContactStay(const Collision2D& collision) override;

    static void RegisterTemplates();

private:
    void Pulse(float dt);
    void AgeHitList(float dt);
    void TryHit(const Collision2D& collision);
};
