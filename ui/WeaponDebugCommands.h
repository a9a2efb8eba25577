#pragma once

/// Script-only commands that hand the player a weapon, so each weapon can be watched alone:
/// "give WEAPON [LEVEL]" and "give-evolved WEAPON". Never reachable from a screen.
namespace WeaponDebugCommands {
void Register();
}
