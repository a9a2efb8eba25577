#pragma once
#include <any>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

/// Damage and life of one boss skill object.
struct BossBulletInfo {
    /// Damage before the ±20 % roll.
    float ATK = 0;
    /// Seconds left.
    float Life = 0;
};

/// Loosely typed initialisation values of a boss skill object; each class says what they mean.
using BossBulletArgs = std::vector<std::any>;

/// Ground a boss strike covers now or is about to: a capsule from a to b (a circle when a == b).
/// Warnings report the ground they announce, so a player (or the bot) can read them.
struct BossDanger {
    Vec2 a, b;
    float radius = 0;
    /// Seconds until it hurts (0: hurting now).
    float inSeconds = 0;
    /// Distance from p to the edge of the covered ground; negative inside.
    float DistanceTo(Vec2 p) const;
};

/// A boss skill object: pooled, parented under the battle's enemy-bullet parent, it hurts the
/// player through a persisting trigger contact at most once per second of its cool-down.
class BaseBossBullet : public Behaviour {
public:
    BossBulletInfo bossBulletInfo;
    /// Pool tag it was taken with ("" = not pooled: OnDesObj destroys it).
    std::string poolTag;
    /// Seconds until a contact may hurt again.
    float atkCoolTime = 0;
    /// Taken from its pool and not yet handed back.
    bool isAlive = false;

    virtual void OnUpdate() {}
    /// Stores ATK and Life; `args` as each skill says.
    virtual void Init(float atk, float life, const BossBulletArgs& args);
    /// Pushes the player's body away from the contact point (no skill uses it).
    virtual void OnRepelPlayer(const Collision2D& collision);
    /// PlayerHurt with floor(ATK × r), r uniform in [0.8, 1.2].
    virtual void OnDamagePlayer();
    /// What the death recap calls this skill's hurt.
    virtual std::string HurtSource() const { return "boss"; }
    /// Back to its pool (once per take), or destroyed when not pooled.
    virtual void OnDesObj();
    /// Appends the ground this object covers or announces.
    virtual void Dangers(std::vector<BossDanger>& out) const {}

    /// OnUpdate only while the game is not paused.
    void Update() override;
    void OnTriggerEnter(const Collision2D& other) override;
    void OnTriggerStay(const Collision2D& other) override;

    static constexpr float RepelForce = 250;

protected:
    /// The player touches this object: hurt when the cool-down has run out, then wait a second.
    virtual void OnPlayerContact();
};
