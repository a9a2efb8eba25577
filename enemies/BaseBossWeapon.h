#pragma once
#include <string>
#include <vector>

#include "enemies/BaseBossBullet.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

class BaseBoss;

/// One skill of a boss: a component on an object of the boss whose position is the skill's
/// origin. The boss's attack state starts it with the skill's delay, the stage's power and the
/// stage; every skill shows its warning first and strikes after the delay.
class BaseBossWeapon : public Behaviour {
public:
    virtual void OnUpdate() {}
    virtual void Attack(float delayTime, float power, int stageState) {}
    /// Registers the skill's pool.
    virtual void SetBullet() {}
    /// Appends the ground the skill's own warnings announce (its bullets report their own).
    virtual void Dangers(std::vector<BossDanger>& out) const {}
    /// True with the boss's velocity while the skill carries its boss (a charge).
    virtual bool MovesBoss(Vec2* velocity) const { return false; }

    void OnEnable() override;
    /// OnUpdate only while the game is not paused.
    void Update() override;

    /// The skill's origin now.
    Vec3 Origin() const;
    /// The boss this skill belongs to (null for a skill standing alone).
    BaseBoss* Boss() const;
    /// Where the boss expects the player `seconds` from now (the player's position without a boss).
    Vec3 LeadPlayer(float seconds) const;
    /// Parent of boss bullets: the battle's enemy-bullet parent (the scene root without a battle).
    static SceneObject* BulletParent();
    /// A bullet of the pool `tag`, parented under BulletParent and remembering its tag; null when
    /// the pool has nothing (or the template lacks T).
    template <class T>
    static T* TakeBullet(const std::string& tag);
    /// Waits `seconds` of game time that passes while the game is not paused, counted once per
    /// frame from the next one.
    static RoutineWait WaitUnpaused(float seconds);

private:
    static SceneObject* Take(const std::string& tag);
};

template <class T>
T* BaseBossWeapon::TakeBullet(const std::string& tag) {
    SceneObject* obj = Take(tag);
    T* b = obj ? obj->GetComponent<T>() : nullptr;
    if (b) b->poolTag = tag;
    return b;
}
