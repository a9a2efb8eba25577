#pragma once
#include "weapons/ChomperPet.h"

/// The evolved pet: bites without pause, enemies or not, and spits four seeds with every bite.
class ChomperPetSuper : public ChomperPet {
public:
    /// Where the seeds start (the head's mouth).
    SceneObject* firePos = nullptr;

    /// Four seeds along +x, +y, −x, −y (raised by the bite animation).
    void OnFire();

protected:
    void RunState() override;
    void OnEnemyInReach() override;
    const std::string& BiteState() const override;
    const std::string& IdleState() const override;
};
