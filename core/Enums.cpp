/*
 * Turns enum values into their text names through one constant string table per enumeration. Each
 * EnumName overload picks its table by argument type and passes it to Lookup, which uses the
 * numeric value as the index. QualifiedName builds on EnumName by putting the enumeration's name
 * in front. The tables therefore have to list the names in the same order as the enumerators in
 * the header.
 */
#include "core/Enums.h"

#include <iterator>

namespace {
// N is deduced from the array argument, so the bound follows the table's real length and needs no
// separate constant.
template <class E, size_t N>
const char* Lookup(E v, const char* const (&names)[N]) {
    const auto i = static_cast<int32_t>(v);
    // The negative test comes first because a negative number cast to size_t would become a huge
    // index. The fallback is an empty string rather than null, so QualifiedName can append the
    // result without a check.
    return i >= 0 && static_cast<size_t>(i) < N ? names[i] : "";
}

constexpr const char* kWeapon[] = {"Knife", "FireBall", "Bible", "HolyWater", "Track", "Garlic", "Whip",
                                   "Bone", "Cross", "Lightning", "Axe", "PeaceW", "Laser", "Super_Knife",
                                   "Super_HolyWater", "Super_Pepper", "Super_Chomper", "Super_Watermelon",
                                   "Spinach"};
constexpr const char* kPassive[] = {"Love", "Mask", "Magnifier", "Spring", "Knapsack", "Glove", "IndiaOil",
                                    "Dice", "Ring", "Necklace", "Armor", "FlyingShoes", "BookOfExp"};
constexpr const char* kEnemy[] = {"Bat", "Zombie_1", "Zombie_2", "Bat_box", "skeleton_1", "ghost_1",
                                  "mantis_box", "Hulk", "white_hulk", "Gargouille", "bigmantis_box",
                                  "Halfhuman", "Big_Halfhuman", "flowers", "Bats", "mummy", "big_mummy",
                                  "flower", "purple_flower", "Elite_Bat", "whiteBat_box", "whiteBat",
                                  "Flower_chomperBoss"};
// Position is the value: "weapon" sits at 6 between Gold_1 and Gold_2, as in ItemType.
constexpr const char* kItem[] = {"Empty", "ExpGem_0", "ExpGem_1", "ExpGem_2", "RoastChicken",
                                 "Gold_1", "weapon", "Gold_2", "Gold_3"};
constexpr const char* kTalent[] = {"Power", "Resilience", "MaxHP", "Armor", "BallisticRangeRate",
                                   "BulletSpeedRate", "CoolDown", "BulletLifeRate", "ExtraBulletCount",
                                   "MoveSpeedRate", "PickRange", "Lucky", "ExpRate", "GoldRate",
                                   "Reroll", "Banish", "Skip", "Lock"};
constexpr const char* kPlayer[] = {"Player1", "Player2", "Player3", "Player4", "Player5", "Player6", "Player7",
                                   "Player8", "Player9", "Player10", "Player11", "Player12", "Player13"};
// The tables from here to kProp have no size check below. An enumerator added without its name
// still compiles, and Lookup then returns "" for it.
constexpr const char* kLevelUpOption[] = {"InitiativeWeapon", "PassiveWeapon"};
constexpr const char* kGenerate[] = {"Disperse", "Focus", "Wreath"};
constexpr const char* kMove[] = {"Trace", "Straight"};
constexpr const char* kEnemyState[] = {"Alive", "Dying", "Death", "BossFlowers"};
constexpr const char* kBossState[] = {"Idle", "Walk", "Atk", "Death"};
constexpr const char* kPlayerState[] = {"Idle", "Walk"};
constexpr const char* kItemState[] = {"Dead", "Collecting_0", "Collecting_1", "Alive"};
constexpr const char* kFloatNumber[] = {"Normal", "CriticalHit", "Treat"};
constexpr const char* kBulletEffect[] = {"None", "Effect_pepper", "Effect_peas", "Effect_carambola"};
constexpr const char* kProp[] = {"Torch"};

// These checks compare lengths only. A missing name stops the build, but two swapped names pass
// and give wrong text.
static_assert(std::size(kWeapon) == WeaponTypeCount);
static_assert(std::size(kPassive) == PassiveWeaponTypeCount);
static_assert(std::size(kEnemy) == EnemyTypeCount);
static_assert(std::size(kItem) == ItemTypeCount);
static_assert(std::size(kTalent) == TalentTypeCount);
static_assert(std::size(kPlayer) == PlayerTypeCount);
}  // namespace

// The returned pointer refers to a string literal, so callers may keep it and must not free it.
const char* EnumName(WeaponType v) { return Lookup(v, kWeapon); }
const char* EnumName(PassiveWeaponType v) { return Lookup(v, kPassive); }
const char* EnumName(EnemyType v) { return Lookup(v, kEnemy); }
const char* EnumName(ItemType v) { return Lookup(v, kItem); }
const char* EnumName(TalentType v) { return Lookup(v, kTalent); }
const char* EnumName(PlayerType v) { return Lookup(v, kPlayer); }
const char* EnumName(LevelUpOptionType v) { return Lookup(v, kLevelUpOption); }
const char* EnumName(GenerateType v) { return Lookup(v, kGenerate); }
const char* EnumName(MoveType v) { return Lookup(v, kMove); }
const char* EnumName(EnemyState v) { return Lookup(v, kEnemyState); }
const char* EnumName(BossState v) { return Lookup(v, kBossState); }
const char* EnumName(PlayerState v) { return Lookup(v, kPlayerState); }
const char* EnumName(ItemState v) { return Lookup(v, kItemState); }
const char* EnumName(FloatNumberType v) { return Lookup(v, kFloatNumber); }
const char* EnumName(BulletEffectType v) { return Lookup(v, kBulletEffect); }
const char* EnumName(PropType v) { return Lookup(v, kProp); }

// A number outside the enumeration yields just the prefix, "WeaponType_", because EnumName returns
// "" for it.
std::string QualifiedName(WeaponType v) { return std::string("WeaponType_") + EnumName(v); }
std::string QualifiedName(PassiveWeaponType v) { return std::string("PassiveWeaponType_") + EnumName(v); }
std::string QualifiedName(EnemyType v) { return std::string("EnemyType_") + EnumName(v); }
