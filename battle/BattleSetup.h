#pragma once

/// The way into and out of a run: templates of the battle, the start button's run set-up, the
/// end of a lost run when no revive screen exists, and the battle's automation fields.
namespace BattleSetup {
/// Registers every battle template and installs the start button's run.
void RegisterTemplates();
/// Prepares the player record for the saved role (also used by the role screen's start).
void PreparePlayer();
/// The start button: prepare, hide the start screen, show the battle and its HUD, resume.
void StartRun();
/// Leaves the battle for the start screen.
void EndRun();
/// Adds "battle", "player", "drops" and "pools" to the automation state.
void AddStateFields();
}  // namespace BattleSetup
