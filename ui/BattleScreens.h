#pragma once

/// The battle's screens: the HUD, level-up (with its recipe list and the gem guide), pause,
/// revive offer and result, plus a plain talent screen until the real one exists.
namespace BattleScreens {
/// Registers every template and adds "levelup", "hud" and "result" to the automation state.
void RegisterTemplates();
void AddStateFields();
}  // namespace BattleScreens
