/*
 * Adds two automation commands that act on the weapons of the running battle. Both read a weapon
 * name, turn it into a base type and look up the live weapon, then raise its level; "give-evolved"
 * goes on to evolve it. Failures return false with a message in error.
 */
#include "ui/WeaponDebugCommands.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "battle/Player.h"
#include "core/DxWeaponManager.h"
#include "core/Enums.h"
#include "core/ScriptRegistry.h"
#include "ui/GameUI.h"
#include "ui/MenuScreens.h"
#include "weapons/BaseWeapon.h"

namespace {
std::string Lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

/// A base weapon type by its enumeration name ("Knife") or its plant ("cactus").
std::optional<WeaponType> ParseWeapon(const std::string& name) {
    static const std::pair<const char*, WeaponType> kPlants[] = {
        {"cactus", WeaponType::Knife},      {"pepper", WeaponType::FireBall},  {"walnut", WeaponType::Bible},
        {"tomato", WeaponType::HolyWater},  {"durian", WeaponType::Garlic},    {"peas", WeaponType::Bone},
        {"sugarcane", WeaponType::Cross},   {"chomper", WeaponType::Lightning}, {"watermelon", WeaponType::Axe},
        {"carambola", WeaponType::Laser},
    };
    const std::string n = Lower(name);
    for (const auto& [plant, type] : kPlants)
        if (n == plant) return type;
    // Stops before Super_Knife, so that type and those after it cannot be asked for by name. Both
    // sides are lowered, so "KNIFE" works too.
    for (int i = 0; i < int(WeaponType::Super_Knife); ++i)
        if (n == Lower(EnumName(WeaponType(i)))) return WeaponType(i);
    return std::nullopt;
}

BaseWeapon* RunWeapon(WeaponType type) {
    PlayerInfo& t = Player::Template();
    if (!t.WeaponList) return nullptr;
    for (BaseWeapon* w : *t.WeaponList)
        if (w->m_weapon_type == type) return w;
    // By its object, which keeps the base type's name after an evolution; a weapon whose role is
    // still locked has its object but is not listed: list it now.
    SceneObject* holder = DxWeaponManager::WeaponParent;
    SceneObject* obj = holder ? holder->Find(EnumName(type)) : nullptr;
    BaseWeapon* w = obj ? obj->GetComponent<BaseWeapon>() : nullptr;
    if (!w) return nullptr;
    // An evolved weapon can be listed under a type the first loop did not match. Returning it here
    // avoids listing it twice and running Init on it again.
    if (std::find(t.WeaponList->begin(), t.WeaponList->end(), w) != t.WeaponList->end()) return w;
    t.WeaponList->push_back(w);
    w->Init();
    w->player = Player::ins;
    return w;
}

BaseWeapon* ParseAndFind(std::istringstream& in, std::string* error) {
    std::string name;
    in >> name;
    const auto type = ParseWeapon(name);
    if (!type) {
        *error = "unknown weapon \"" + name + "\"";
        return nullptr;
    }
    BaseWeapon* w = RunWeapon(*type);
    if (!w) *error = "no battle holds a " + name + " (start a run first)";
    return w;
}

void RaiseTo(BaseWeapon* w, int level) {
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs ordered bounds.
    // With a maximum of 8, a request for 20 becomes 8 and 0 becomes 1. Levels only go up: a level
    // 5 weapon asked for 3 stays at 5.
    level = std::clamp(level, 1, std::max(1, w->m_config.m_maxLevel));
    while (w->weaponInfo.Level < level) w->Upgrade();
    if (GameUI::ins) GameUI::ins->RefreshWeaponSlots(w->weaponInfo.WeaponType);
}

bool Give(const std::string& args, std::string* error) {
    // A prefix test: any argument starting with "gold" goes whole to GiveGold and is not parsed as
    // a weapon.
    if (args.rfind("gold", 0) == 0) return MenuScreens::GiveGold(args, error);
    std::istringstream in(args);
    BaseWeapon* w = ParseAndFind(in, error);
    if (!w) return false;
    int level = 1;
    // A missing level fails at the end of the text, so eof() tells it from a bad word: "knife"
    // keeps level 1, "knife x" is an error.
    if (!(in >> level) && !in.eof()) {
        *error = "LEVEL must be a whole number";
        return false;
    }
    RaiseTo(w, level);
    return true;
}

bool GiveEvolved(const std::string& args, std::string* error) {
    std::istringstream in(args);
    BaseWeapon* w = ParseAndFind(in, error);
    if (!w) return false;
    if (w->weaponInfo.IsEvolved) return true;
    // Read before Evolution() so that the check and the erase use the same key, whatever evolving
    // does to the config.
    const int baseId = w->m_config.m_id;
    if (!DxWeaponManager::weaponFormula_Dic.count(baseId)) {
        *error = std::string(EnumName(w->m_weapon_type)) + " has no evolution left";
        return false;
    }
    RaiseTo(w, w->m_config.m_maxLevel);
    w->Evolution();
    // With the entry gone, a later lookup of this id finds no evolution.
    DxWeaponManager::weaponFormula_Dic.erase(baseId);
    if (GameUI::ins) GameUI::ins->RefreshWeaponSlots(w->weaponInfo.WeaponType);
    return true;
}
}  // namespace

namespace WeaponDebugCommands {
void Register() {
    Automation::AddCommand("give", Give);
    Automation::AddCommand("give-evolved", GiveEvolved);
}
}  // namespace WeaponDebugCommands
