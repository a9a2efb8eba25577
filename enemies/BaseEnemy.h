#pragma once
#include "core/Enums.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

class Rigidbody2D;

/// Live state of one enemy.
struct EnemyInfo {
    ::EnemyType EnemyType = ::EnemyType::Bat;
    ::EnemyState EnemyState = ::EnemyState::Death;
    int MaxHP = 0;
    int HP = 0;
    /// World units per second.
    float Speed = 0;
    /// Damage per contact tick on the player.
    float ATK = 0;
    ItemType DropItem = ItemType::Empty;
    bool IsDropBox = false;
    bool IsFloating = false;
};

/// Base of ordinary enemies and bosses: what weapons and the spawner see.
class BaseEnemy : public Behaviour {
public:
    EnemyInfo enemyInfo;
    Rigidbody2D* rigidbody = nullptr;
    /// Distance to the player, refreshed in the enemy's own update.
    float distance = 1000;

    virtual void OnUpdate() {}
    virtual void Init(EnemyType enemyType, GenerateType generateType) {}
    /// A hit of `damage` at world point `pos` (does not test the state: callers check Alive).
    virtual void Damaged(int damage, Vec3 pos) {}
    virtual void HurtEffect() {}
    virtual void Dying() {}
    virtual void Died() {}
    virtual void SetHardRock() {}

    /// Velocity zero while paused, else OnUpdate.
    void Update() override;

    bool IsAlive() const { return enemyInfo.EnemyState == EnemyState::Alive; }
    /// The body's mass (1 without a body).
    float Mass() const;
    Vec2 Position2() const;
};
