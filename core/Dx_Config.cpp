/*
 * Defines the built-in lookup tables that tie roles, player rows, weapons and passive items
 * together, plus the list of template names. A role identifier leads through RoleToPlayerDic to a
 * row of PlayerConfig, and that row names the starting weapon. Weapon identifiers are a numbering
 * of their own, apart from the enum values, so conversions go through the two weapon maps. One of
 * these maps is computed from the other during static initialisation, which makes the order of the
 * definitions matter.
 */
#include "core/Dx_Config.h"

namespace {
// Walks the identifiers in ascending order, and emplace keeps the first entry, so a type listed
// under two identifiers would map back to the lower one.
std::map<WeaponType, int> Invert(const std::map<int, WeaponType>& m) {
    std::map<WeaponType, int> out;
    for (const auto& [id, type] : m) out.emplace(type, id);
    return out;
}

std::map<int, PassiveWeaponType> PassiveIdentity() {
    std::map<int, PassiveWeaponType> out;
    for (int i = 0; i < PassiveWeaponTypeCount; ++i) out.emplace(i, static_cast<PassiveWeaponType>(i));
    return out;
}
}  // namespace

// Row order must follow PlayerType, whose values start at 0: index 4 is Player5 with FireBall.
const std::vector<::PlayerConfig> Dx_Config::PlayerConfig = {
    {PlayerType::Player1, "仙人掌", 0, WeaponType::Knife},
    {PlayerType::Player2, "甘蔗", 200, WeaponType::Cross},
    {PlayerType::Player3, "蘑菇", 200, WeaponType::Track},
    {PlayerType::Player4, "西红柿", 200, WeaponType::HolyWater},
    {PlayerType::Player5, "辣椒", 30, WeaponType::FireBall},
    {PlayerType::Player6, "核桃", 60, WeaponType::Bible},
    {PlayerType::Player7, "十字架", 200, WeaponType::Whip},
    {PlayerType::Player8, "食人花", 200, WeaponType::Lightning},
    {PlayerType::Player9, "榴莲", 200, WeaponType::Garlic},
    {PlayerType::Player10, "杨桃", 200, WeaponType::Laser},
    {PlayerType::Player11, "和平鸽", 200, WeaponType::PeaceW},
    {PlayerType::Player12, "豌豆", 200, WeaponType::Bone},
    {PlayerType::Player13, "西瓜", 200, WeaponType::Axe},
};

// Values are zero-based row indices, not player numbers: role 0 gives index 4, which is Player5.
// Role 8 has no entry.
const std::map<int, int> Dx_Config::RoleToPlayerDic = {{0, 4}, {1, 0}, {2, 3}, {3, 11},
                                                      {4, 12}, {5, 7}, {6, 1}, {7, 8}, {9, 9}};

// Identifier 1 is Whip although the enum value of Whip is 6, so a cast cannot replace this map.
// Spinach has no identifier.
const std::map<int, WeaponType> Dx_Config::IDToWeaponTypeDic = {
    {0, WeaponType::Knife},       {1, WeaponType::Whip},           {2, WeaponType::Track},
    {3, WeaponType::HolyWater},   {4, WeaponType::FireBall},       {5, WeaponType::Bible},
    {6, WeaponType::Cross},       {7, WeaponType::Lightning},      {8, WeaponType::Garlic},
    {9, WeaponType::Laser},       {10, WeaponType::PeaceW},        {11, WeaponType::Bone},
    {12, WeaponType::Axe},        {100, WeaponType::Super_Knife},  {103, WeaponType::Super_HolyWater},
    {104, WeaponType::Super_Pepper}, {107, WeaponType::Super_Chomper}, {112, WeaponType::Super_Watermelon},
};

// Must stay below IDToWeaponTypeDic: objects in one source file are initialised top to bottom, and
// Invert has to read a filled map.
const std::map<WeaponType, int> Dx_Config::WeaponTypeToIDDic = Invert(Dx_Config::IDToWeaponTypeDic);

const std::map<int, PassiveWeaponType> Dx_Config::IDToPassiveWeaponTypeDic = PassiveIdentity();

const std::vector<std::string>& AllTemplateNames() {
    // Built on the first call and shared by later ones. A new template constant has to be added
    // here by hand.
    static const std::vector<std::string> names = {
        Dx_Config::HURTNUMBER, Dx_Config::EFFECT_PLANT, Dx_Config::BULLET_PEPPER, Dx_Config::BULLET_PEPPER_SUPER,
        Dx_Config::BULLET_PEPPER_MINI, Dx_Config::BULLET_TOMATO, Dx_Config::BULLET_TOMATO_SUPER,
        Dx_Config::BULLET_MUSHROOM, Dx_Config::BULLET_CARAMBOLA, Dx_Config::BULLET_CACTUS,
        Dx_Config::BULLET_CACTUS_SUPER, Dx_Config::BULLET_SUPARCANE, Dx_Config::BULLET_WALNUT,
        Dx_Config::BULLET_PEAS, Dx_Config::BULLET_DURIAN, Dx_Config::BULLET_PET_CHOMPER_MELEE,
        Dx_Config::BULLET_PET_CHOMPER_SUPER, Dx_Config::BULLET_CHOMPER, Dx_Config::BULLET_WATERMELON,
        Dx_Config::BULLET_WATERMELON_MINI, Dx_Config::BULLET_WATERMELON_SUPER, Dx_Config::BOSS_BULLET_CHOMPER_VIEN,
        Dx_Config::BOSS_BULLET_CHOMPER_VENOM, Dx_Config::BOSS_BULLET_CHOMPER_FOG, Dx_Config::BOSS_BULLET_SUMMON,
        Dx_Config::BULLET_BIBLE, Dx_Config::BULLET_BONE, Dx_Config::BULLET_CROSS, Dx_Config::BULLET_FIREBALL,
        Dx_Config::BULLET_GALIC, Dx_Config::BULLET_HOLYWATER, Dx_Config::BULLET_KNIFE, Dx_Config::BULLET_LASER,
        Dx_Config::BULLET_LIGHTNING, Dx_Config::BULLET_TRACK, Dx_Config::BULLET_WHIP, Dx_Config::BULLET_AXE,
        Dx_Config::PET_PEACE_W, Dx_Config::BULLET_PEACE_W, Dx_Config::RANGE_PEACE_W,
    };
    return names;
}
