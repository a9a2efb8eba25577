#pragma once
#include "core/Enums.h"

class BaseWeapon;
class BasePassiveWeapon;
class SceneObject;

/// The run's weapon and passive-item objects, by type.
namespace WeaponClasses {
/// Attaches the weapon class that serves `type` (0..12) to `obj`; evolved types and Spinach get
/// none (null).
BaseWeapon* AddWeapon(SceneObject* obj, WeaponType type);
/// A passive item of `type`, owned here for as long as the prepared record's current passive
/// list (the one it is made for) is held by any copy of the player record.
BasePassiveWeapon* CreatePassiveWeapon(PassiveWeaponType type);
/// Registers the projectile templates of the weapons.
void RegisterTemplates();
/// Adds the automation state fields "weapons" and "passives".
void AddStateFields();
}  // namespace WeaponClasses
