#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"

/// The live per-level values of one weapon of a run (copied freely).
struct WeaponInfo {
    /// 0 = not held; 1 and up = held at that level.
    int Level = 0;
    ::WeaponType WeaponType = ::WeaponType::Knife;
    float ATK = 0;
    /// Seconds between two attacks, before the player's CoolDownRate.
    float CoolDownTime = 0;
    /// Seconds between the shots of one volley.
    float AtkInterval = 0;
    int Count = 0;
    /// Seconds a projectile lasts, before the player's BulletLifeRate.
    float Life = 0;
    float RepelForce = 0;
    /// World units per second, or radians per second for orbiting weapons.
    float Speed = 0;
    int Durability = 0;
    float Range = 0;
    std::string WeaponName;
    /// Entry n describes the step from level n to n + 1.
    std::vector<std::string> UpgradeDesc;
    bool IsEvolved = false;
};

/// The live state of one passive item of a run.
struct PassiveWeaponInfo {
    int Level = 0;
    std::string Name;
    PassiveWeaponType Type = PassiveWeaponType::Love;
    int MaxLevel = 0;
    std::string UpgradeDesc;
};
