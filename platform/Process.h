#pragma once
#include <optional>
#include <string>
#include <vector>

/// Child processes of the game (a replay checked headless while the player plays on).
namespace Process {
/// This program's own file ("" when it cannot be found).
std::string SelfPath();
/// Starts argv[0] with these arguments, its output going to `outputFile`; the child's id, or -1.
int Spawn(const std::vector<std::string>& argv, const std::string& outputFile);
/// The exit code once the child has ended (-1 when a signal ended it); nullopt while it runs.
std::optional<int> Reap(int pid);
/// Waits for the child to end; its exit code as Reap gives it.
int Wait(int pid);
}  // namespace Process
