#pragma once
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "weapons/BaseBullet.h"

class Animator;
class ChomperFlowerBullet;

/// What both chomper pets share: planted where the weapon put them, they live Life seconds and
/// keep a list of what their reach shape touches; each kind runs its own bite cycle.
class ChomperPet : public BaseBullet {
public:
    /// The head's animation controller.
    Animator* flower_animator = nullptr;
    /// The head's biting part (on the head or below it).
    ChomperFlowerBullet* flower = nullptr;
    /// Object whose x scale turns the head.
    SceneObject* flowerParent = nullptr;
    /// Seconds in the current state.
    float m_time = 0;
    /// Bite cycle: 0 planted, 1 ready, 2 biting, 3 resting; -1 before the first Init.
    int m_state = -1;
    /// What is now in contact with the reach shape.
    std::vector<ObjectHandle> m_nearbyEnemy;
    /// Towards the enemy last bitten.
    Vec3 orientation{1, 0, 0};

    void Init(BaseWeapon* weapon, const BulletArgs& args) override;
    void Update() override;
    void OnContactEnter(const Collision2D& collision) override;
    void OnContactStay(const Collision2D& collision) override;
    void OnTriggerExit(const Collision2D& other) override;
    void OnDesObj() override;

    /// Both pets' templates.
    static void RegisterTemplates();

    /// Seconds a pet stays planted before its first bite.
    static constexpr float kPlantSeconds = 0.35f;

protected:
    /// One step of the bite cycle, after m_time has advanced.
    virtual void RunState() = 0;
    /// A living enemy stays in reach.
    virtual void OnEnemyInReach() = 0;
    /// The head's bite state ("chomper_3_atk" or "chomper_3_atk_super").
    virtual const std::string& BiteState() const = 0;
    virtual const std::string& IdleState() const = 0;
    /// Shows the bite animation (true) or the idle one.
    void SetCanAtk(bool canAtk);
    /// The current bite has played to its end.
    bool BiteFinished() const;
    void Enter(int state);
};
