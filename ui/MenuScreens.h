#pragma once
#include <string>

/// The between-run menus: the start screen's neighbours (roles, talents, settings, props, the
/// gold offer and the peas-role offer with its notice).
namespace MenuScreens {
/// Registers every menu template and adds "start", "roles", "talents" and "settings" to the
/// automation state.
void RegisterTemplates();
void AddStateFields();
/// The script command "give gold N" (the weapon "give" hands gold requests here).
bool GiveGold(const std::string& args, std::string* error);
}  // namespace MenuScreens
