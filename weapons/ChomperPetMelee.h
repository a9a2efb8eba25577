#pragma once
#include "weapons/ChomperPet.h"

/// The ordinary pet: bites an enemy in reach, turning its head to it, then rests 2 s.
class ChomperPetMelee : public ChomperPet {
public:
    /// Starts a bite at the nearest thing in reach.
    void Attack();

protected:
    void RunState() override;
    void OnEnemyInReach() override;
    const std::string& BiteState() const override;
    const std::string& IdleState() const override;

private:
    void TurnHead();
};
