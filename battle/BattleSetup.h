#pragma once
#include <functional>

/// The way into and out of a run: templates of the battle, the start button's run set-up, the
/// end of a lost run when no revive screen exists, and the battle's automation fields.
namespace BattleSetup {
/// Registers every battle template and the lost run's way out.
void RegisterTemplates();
/// Told as a run begins (before anything draws from the random source) and as it is left: the
/// run journal listens.
inline std::function<void()> onRunBegins;
inline std::function<void()> onRunEnds;
/// Prepares the player record for the saved role (also used by the role screen's start).
void PreparePlayer();
/// The start button: prepare, hide the start screen, show the battle and its HUD, resume.
void StartRun();
/// Leaves the battle for the start screen.
void EndRun();
/// Adds "battle", "player", "drops" and "pools" to the automation state.
void AddStateFields();
}  // namespace BattleSetup
