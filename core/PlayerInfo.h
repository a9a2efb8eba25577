#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"

class BaseWeapon;
class BasePassiveWeapon;

/// The player record. Two copies exist during a run: the template prepared in
/// `DataManager::localData.playerInfo` and the player's own copy. The four lists are held through
/// shared owners because both copies must see the same list objects: a weapon taken through the
/// copy shows in the template's list too. The lists hold non-owning pointers; the weapon objects
/// belong to the run's weapon holder.
struct PlayerInfo {
    using WeaponPtrList = std::vector<BaseWeapon*>;
    using PassivePtrList = std::vector<BasePassiveWeapon*>;

    ::PlayerType PlayerType = ::PlayerType::Player1;
    float MaxHP = 100;
    /// Hit points regained per second.
    float Resilience = 0;
    float Armor = 0;
    float MoveSpeedRate = 1;
    float PowerRate = 1;
    float BallisticRangeRate = 0;
    float BulletVelocityRate = 1;
    float BulletSpeedRate = 1;
    float BulletLifeRate = 1;
    float LifeRate = 1;
    int ExtraBulletCount = 0;
    float CoolDownRate = 1;
    float Lucky = 0;
    float ExpRate = 1;
    float GoldRate = 1;
    float CurseRate = 1;
    /// Pickup radius, world units.
    float PickRange = 1.5f;
    int ReviveTimes = 0;
    int ReselectTimes = 0;
    int SkipTimes = 0;
    /// Gold collected in the run (the player's copy).
    int gold = 0;
    bool islockrole = false;
    int lockroleindex = 0;
    float MaxExp = 0;
    float Exp = 0;
    float NeedExp = 0;
    float LastExp = 0;
    int Level = 1;
    float HP = 100;
    std::shared_ptr<WeaponPtrList> WeaponList = std::make_shared<WeaponPtrList>();
    std::shared_ptr<PassivePtrList> PassiveWeaponList = std::make_shared<PassivePtrList>();
    /// Held weapons, in order of first pick.
    std::shared_ptr<WeaponPtrList> EnabledInitiativeWeaponList = std::make_shared<WeaponPtrList>();
    /// Held passive items, in order of first pick.
    std::shared_ptr<PassivePtrList> EnabledPassiveWeaponList = std::make_shared<PassivePtrList>();
    int roleid = 0;
    int videoUpTime = 0;
    int videoTreatTime = 0;

    /// Uses left this run of each level-up action (the role's and the talents'; the template's).
    int RerollCount = 0;
    int BanishCount = 0;
    int SkipCount = 0;
    int LockCount = 0;
    /// Weapons and items banished this run: never offered again.
    std::vector<::WeaponType> BanishedWeapons;
    std::vector<PassiveWeaponType> BanishedPassives;
    /// One offer entry kept by a lock: a weapon or an item by type.
    struct KeptOption {
        bool passive = false;
        ::WeaponType weapon = ::WeaponType::Knife;
        PassiveWeaponType item = PassiveWeaponType::Love;
        bool operator==(const KeptOption&) const = default;
    };
    /// The offer a lock keeps for the next level-up (empty when none is kept).
    std::vector<KeptOption> LockedOffer;
};
