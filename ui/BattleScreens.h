#pragma once

/// The battle's screens: the HUD, level-up (with its recipe list and the gem guide), pause,
/// revive offer and result.
namespace BattleScreens {
/// Registers every template and adds "levelup", "hud" and "result" to the automation state.
void RegisterTemplates();
void AddStateFields();
}  // namespace BattleScreens
