/*
 * Declares the game's enumerations, the sizes of the larger ones and the functions that turn
 * values into text. The enumerators have no explicit numbers, so position alone sets each value,
 * starting at 0. Tables elsewhere use these values as indices, so a change here has to be matched
 * in the name tables and in the configuration rows.
 */
#pragma once
#include <cstdint>
#include <string>

// Every enumeration of the game. The stored forms carry the numbers, so the order is fixed.

enum class WeaponType : int32_t {
    Knife, FireBall, Bible, HolyWater, Track, Garlic, Whip, Bone, Cross, Lightning, Axe, PeaceW, Laser,
    // The Super_ forms take 13 to 17, after the base weapons at 0 to 12.
    Super_Knife, Super_HolyWater, Super_Pepper, Super_Chomper, Super_Watermelon, Spinach
};
// Kept by hand. The build compares it with the name table, not with the enum, so an enumerator
// added alone goes unnoticed.
inline constexpr int WeaponTypeCount = 19;

enum class PassiveWeaponType : int32_t {
    Love, Mask, Magnifier, Spring, Knapsack, Glove, IndiaOil, Dice, Ring, Necklace, Armor, FlyingShoes, BookOfExp
};
inline constexpr int PassiveWeaponTypeCount = 13;

enum class EnemyType : int32_t {
    // Names differing by a letter are separate values: Bat is 0 and Bats is 14, flowers is 13 and
    // flower is 17.
    Bat, Zombie_1, Zombie_2, Bat_box, skeleton_1, ghost_1, mantis_box, Hulk, white_hulk, Gargouille,
    bigmantis_box, Halfhuman, Big_Halfhuman, flowers, Bats, mummy, big_mummy, flower, purple_flower,
    Elite_Bat, whiteBat_box, whiteBat, Flower_chomperBoss
};
inline constexpr int EnemyTypeCount = 23;

// The gold values are not contiguous: a range test from Gold_1 to Gold_3 would also accept weapon.
enum class ItemType : int32_t { Empty, ExpGem_0, ExpGem_1, ExpGem_2, RoastChicken, Gold_1, weapon, Gold_2, Gold_3 };
inline constexpr int ItemTypeCount = 9;

enum class TalentType : int32_t {
    Power, Resilience, MaxHP, Armor, BallisticRangeRate, BulletSpeedRate, CoolDown, BulletLifeRate,
    ExtraBulletCount, MoveSpeedRate, PickRange, Lucky, ExpRate, GoldRate,
    // Level-up actions: each level is one more use per run.
    Reroll, Banish, Skip, Lock
};
inline constexpr int TalentTypeCount = 18;

// The number is one less than the name suggests: Player1 is 0.
enum class PlayerType : int32_t {
    Player1, Player2, Player3, Player4, Player5, Player6, Player7, Player8, Player9, Player10, Player11,
    Player12, Player13
};
inline constexpr int PlayerTypeCount = 13;

enum class LevelUpOptionType : int32_t { InitiativeWeapon, PassiveWeapon };
enum class GenerateType : int32_t { Disperse, Focus, Wreath };
enum class MoveType : int32_t { Trace, Straight };
enum class EnemyState : int32_t { Alive, Dying, Death, BossFlowers };
// Death is 3 here but 2 in EnemyState, so the numbers cannot be exchanged between the two.
enum class BossState : int32_t { Idle, Walk, Atk, Death };
enum class PlayerState : int32_t { Idle, Walk };
enum class ItemState : int32_t { Dead, Collecting_0, Collecting_1, Alive };
enum class FloatNumberType : int32_t { Normal, CriticalHit, Treat };
enum class BulletEffectType : int32_t { None, Effect_pepper, Effect_peas, Effect_carambola };
enum class PropType : int32_t { Torch };

/// The value's own name ("Knife", "Bat"); "" for a number outside the enumeration.
const char* EnumName(WeaponType v);
// Scoped enums do not convert from int, so a raw number needs a cast to choose an overload.
const char* EnumName(PassiveWeaponType v);
const char* EnumName(EnemyType v);
const char* EnumName(ItemType v);
const char* EnumName(TalentType v);
const char* EnumName(PlayerType v);
const char* EnumName(LevelUpOptionType v);
const char* EnumName(GenerateType v);
const char* EnumName(MoveType v);
const char* EnumName(EnemyState v);
const char* EnumName(BossState v);
const char* EnumName(PlayerState v);
const char* EnumName(ItemState v);
const char* EnumName(FloatNumberType v);
const char* EnumName(BulletEffectType v);
const char* EnumName(PropType v);

/// The "EnumName_Value" form used where a value names an asset or a log entry ("WeaponType_Knife").
std::string QualifiedName(WeaponType v);
std::string QualifiedName(PassiveWeaponType v);
std::string QualifiedName(EnemyType v);
