/*
 * Declares the passive items as instances of one template, each pairing an item type with a
 * function that changes the player record. Both are template arguments, so each pair is a class of
 * its own and needs no hand-written subclass. A new item needs an effect function and an alias
 * here, and an explicit instantiation and a case in Create in the source file.
 */
#pragma once
#include "weapons/BasePassiveWeapon.h"

// A forward declaration is enough, as the effects take the record by reference.
struct PlayerInfo;

/// A passive item whose every upgrade changes one attribute of the prepared player record.
/// `Apply` is the item's row of the effect table.
template <PassiveWeaponType T, void (*Apply)(PlayerInfo&, double)>
class PassiveItem : public BasePassiveWeapon {
public:
    void Init() override {
        // Must come before the base Init, which uses the type to find the configuration.
        m_info.Type = T;
        BasePassiveWeapon::Init();
    }
    void Upgrade() override;
};

namespace PassiveEffects {
// The effects share one signature because the template takes a pointer to exactly this kind of
// function. Here n is the item's configured amount for a single level.
void Love(PlayerInfo& p, double n);
void Mask(PlayerInfo& p, double n);
void Magnifier(PlayerInfo& p, double n);
void Spring(PlayerInfo& p, double n);
void Knapsack(PlayerInfo& p, double n);
void Glove(PlayerInfo& p, double n);
void IndiaOil(PlayerInfo& p, double n);
void Dice(PlayerInfo& p, double n);
void Ring(PlayerInfo& p, double n);
void Necklace(PlayerInfo& p, double n);
void Armor(PlayerInfo& p, double n);
void FlyingShoes(PlayerInfo& p, double n);
void BookOfExp(PlayerInfo& p, double n);
}  // namespace PassiveEffects

using LovePassiveWeapon = PassiveItem<PassiveWeaponType::Love, PassiveEffects::Love>;
using MaskPassiveWeapon = PassiveItem<PassiveWeaponType::Mask, PassiveEffects::Mask>;
using MagnifierPassiveWeapon = PassiveItem<PassiveWeaponType::Magnifier, PassiveEffects::Magnifier>;
using SpringPassiveWeapon = PassiveItem<PassiveWeaponType::Spring, PassiveEffects::Spring>;
using KnapsackPassiveWeapon = PassiveItem<PassiveWeaponType::Knapsack, PassiveEffects::Knapsack>;
using GlovePassiveWeapon = PassiveItem<PassiveWeaponType::Glove, PassiveEffects::Glove>;
using IndiaOilPassiveWeapon = PassiveItem<PassiveWeaponType::IndiaOil, PassiveEffects::IndiaOil>;
using DicePassiveWeapon = PassiveItem<PassiveWeaponType::Dice, PassiveEffects::Dice>;
using RingPassiveWeapon = PassiveItem<PassiveWeaponType::Ring, PassiveEffects::Ring>;
using NecklacePassiveWeapon = PassiveItem<PassiveWeaponType::Necklace, PassiveEffects::Necklace>;
using ArmorPassiveWeapon = PassiveItem<PassiveWeaponType::Armor, PassiveEffects::Armor>;
using FlyingShoesPassiveWeapon = PassiveItem<PassiveWeaponType::FlyingShoes, PassiveEffects::FlyingShoes>;
using BookOfExpPassiveWeapon = PassiveItem<PassiveWeaponType::BookOfExp, PassiveEffects::BookOfExp>;
