#pragma once
#include <any>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Behaviour.h"

/// Loosely typed extra values of a drop request (gold: the coin's value as int).
using DropArgs = std::vector<std::any>;

/// Anything lying on the battle map waiting to be picked up.
class BaseDrop : public Behaviour {
public:
    ItemState itemState = ItemState::Alive;
    ItemType itemType = ItemType::Empty;
    /// World units per second of the flight to the player.
    float moveSpeed = 6;
    /// Seconds spent recoiling.
    float flickTime = 0;

    virtual void Init(ItemType p_itemType, const DropArgs& args);
    /// Applies the pickup and removes the drop.
    virtual void Collect();
    virtual void PlayCollectEffect() {}
    virtual void SetStateToCollect_0();

    void Update() override;
};

class ExpGem : public BaseDrop {
public:
    std::vector<std::string> gemSprites{"drop/gem_0", "drop/gem_1", "drop/gem_2"};
    std::string collectEffectTemplate = "GemCollectEffect";
    float exp = 0.1f;
    Vec3 startPos;

    void Init(ItemType p_itemType, const DropArgs& args) override;
    void Collect() override;
    void PlayCollectEffect() override;
};

class GoldDrop : public BaseDrop {
public:
    int goldNum = 1;
    void Init(ItemType p_itemType, const DropArgs& args) override;
    void Collect() override;
};

class RoastChicken : public BaseDrop {
public:
    void Collect() override;
};

/// The weapon chest. Until chests open, it gives the purse.
class WeaponDrop : public BaseDrop {
public:
    int type = -1;
    int index = 0;
    std::string sp;
    std::string namestr;
    std::string desc;
    int grade = 0;
    void Collect() override;
};
