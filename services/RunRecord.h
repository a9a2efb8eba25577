#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

/// The run journal as the screens reach it. The journal fills these in as the program starts;
/// without it (a screen on its own) nothing is recorded, kept or offered.
namespace RunRecord {
/// A killed run's journal found at launch, checked against this build.
struct Offer {
    bool present = false;
    float seconds = 0;
    int level = 1;
};

struct Journal {
    std::function<void()> beginRun;
    std::function<void()> endRun;
    std::function<bool()> recording;
    std::function<std::string()> runId;
    std::function<uint64_t()> runSeed;
    std::function<std::optional<std::string>()> keepReplay;
    std::function<Offer()> checkPending;
};
void Install(Journal journal);

/// A new run begins (before anything draws from the random source).
void BeginRun();
/// The run is over (paid, or left): nothing left to resume.
void EndRun();
bool Recording();
/// The run's identity, carried by the history row that pays it; empty outside a run.
std::string RunId();
/// The seed the run was begun with (a resumed run's own).
uint64_t RunSeed();
/// Keeps the journal of the run on show as a replay: the file's name, or nullopt.
std::optional<std::string> KeepReplay();
Offer CheckPending();

/// Set by the start screen's resume button; the game loop replays the run between ticks.
inline bool resumeRequested = false;

/// A replay a screen asks to watch inside the game; the game loop starts it between ticks.
struct WatchRequest {
    std::string file;       ///< a kept replay's path; empty: the journal of the run on show
    float lastSeconds = 0;  ///< only this many seconds before its end; 0: from its start
    std::string returnTo;   ///< the screen shown after a kept replay (the run on show returns to itself)
};
inline std::optional<WatchRequest> watchRequested;
/// True while a replay plays inside the game: its screens offer no replay of their own.
inline bool watching = false;
/// True while a journal plays back (a resume, a watch, the launch viewer): the screens show what
/// the run showed, and their buttons that keep or watch a replay do nothing.
inline bool replaying = false;
}  // namespace RunRecord
