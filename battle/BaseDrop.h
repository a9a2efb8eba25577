#pragma once
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Behaviour.h"

/// Loosely typed extra values of a drop request (gold: the coin's value as int).
using DropArgs = std::vector<std::any>;

class BasePassiveWeapon;

/// Anything lying on the battle map waiting to be picked up.
class BaseDrop : public Behaviour {
public:
    ItemState itemState = ItemState::Alive;
    ItemType itemType = ItemType::Empty;
    /// World units per second of the flight to the player.
    float moveSpeed = 6;
    /// Seconds spent recoiling.
    float flickTime = 0;
    /// Creation order among the drops, set by the controller.
    uint64_t serial = 0;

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

/// One thing a chest could raise: a held weapon (type 0) or item (type 1) below its maximum.
struct BoxItem {
    int type = 0;
    /// Position in the held list.
    int weaponIndex = 0;
    std::string spritePath;
};

/// The weapon chest: raises one random held weapon or item by one level, or gives a purse of gold
/// when nothing can rise, and shows which on the HUD's chest panel.
class WeaponDrop : public BaseDrop {
public:
    /// 0 active weapon, 1 passive item, -1 nothing to upgrade (the purse).
    int type = -1;
    int index = 0;
    std::string sp;
    std::string namestr;
    std::string desc;
    /// Level before the upgrade.
    int grade = 0;

    /// Chests opened this run and what the last one gave ("Knife 2", "Glove 1", "gold 57");
    /// cleared with the drops at the start of a run.
    static inline int openedCount = 0;
    static inline std::string lastOutcome;

    /// What a chest gave, for the HUD's chest panel: the raised weapon or item (neither for a
    /// purse), its picture, name, text and the level before (the purse's amount).
    struct Shown {
        std::optional<WeaponType> weapon;
        std::optional<PassiveWeaponType> item;
        std::string sprite, name, desc;
        int grade = 0;
    };
    /// Set by the HUD; a battle without one shows nothing.
    static inline std::function<void(const Shown&)> onShown;

    void Collect() override;
    /// Held weapons, then held items, that are below their maximum level.
    static std::vector<BoxItem> Candidates();
    /// The evolution partner of a held weapon at its maximum that this save has not unlocked yet
    /// (level-ups cannot offer it), made for the run; null when none is missing or no slot is free.
    static BasePassiveWeapon* MissingPartner();

private:
    void OpenPurse();
};
