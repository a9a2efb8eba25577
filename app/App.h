#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/AppOptions.h"
#include "platform/KeyValueStore.h"

namespace App {
constexpr int kExitOk = 0;
constexpr int kExitScriptFailed = 1;
constexpr int kExitBadArguments = 2;
constexpr int kExitMissingAssets = 3;
/// Limits of --seconds and --frames: a year of game time, and keeps tick counts exact.
constexpr double kMaxSeconds = 31'536'000;
constexpr int64_t kMaxFrames = 2'000'000'000'000;

/// Parses argv; nullopt with error set on a bad option.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string Usage();
std::string DefaultDataDir();
std::string DefaultArchivePath();
int Main(int argc, char** argv);
/// SIGTERM, SIGINT and SIGHUP ask the running loop to stop: it saves and exits 0 within a tick.
void InstallStopSignals();
bool StopRequested();
/// How start-up came by the saved-progress store.
const KeyValueStore::Recovery& StorageRecovery();
/// The options of the running process (defaults in tests).
const AppOptions& Options();
}  // namespace App
