#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.h"

/// The run journal: a run is its start (seed state, saved record, role, talents, content) and the
/// inputs of each tick, so an append-only file of those lets a killed run be played back to where
/// it was. Blocks are framed and checksummed; a torn tail is cut at the last whole block.
namespace RunJournal {
using Json = nlohmann::ordered_json;

/// One thing the journal keeps, at a tick counted from the run's first tick.
struct Record {
    enum class Kind : char { Input = 'E', RealStep = 'R', Action = 'C', Checksum = 'S', Summary = 'I' };
    int64_t tick = 0;
    Kind kind = Kind::Input;
    InputEvent event;      ///< Input
    float value = 0;       ///< RealStep: wall seconds from this tick on; Summary: game seconds
    int level = 0;         ///< Summary
    std::array<uint32_t, 4> parts{};  ///< Checksum: one per part of the state (PartNames)
    std::string text;      ///< Action: the script line run before the tick
};

/// A journal as read from disk.
struct Journal {
    Json header;
    std::vector<Record> records;
    int64_t ticks = 0;        ///< ticks recorded in whole blocks
    uint64_t validBytes = 0;  ///< length up to the end of the last whole block
    bool tornTail = false;    ///< bytes after it were cut
    float seconds = 0;        ///< game time and level at the last flush
    int level = 1;
};

/// Framing: magic, payload length, CRC-32 of the payload, payload.
std::string EncodeBlock(const std::string& payload);
std::string EncodeRecords(const std::vector<Record>& records);
/// Reads a journal; nullopt with error when there is no readable header.
std::optional<Journal> ParseJournal(const std::string& bytes, std::string* error);
std::optional<Journal> Read(const std::string& path, std::string* error);

/// "<data dir>/state.journal".
std::string Path();
/// Hash of the asset archive the build plays, so a journal of other content is refused.
std::string ContentHash();
/// Digests of the run's state by part, so a divergence names where it began.
std::array<uint32_t, 4> StateChecksums();
inline constexpr const char* kPartNames[4] = {"random source", "battle clock and kills", "enemy waves", "player"};
/// All parts in one number (the state record's `checksum`).
uint64_t StateChecksum();

/// The game loop starts a tick (a run begun inside it began in the screens' input).
void BeginTick();
/// Called as a run begins (before the player is prepared): writes a new journal's header.
void BeginRun();
/// The run is over (paid, or left): the journal is closed and removed.
void EndRun();
bool Recording();
/// A script line run between ticks that changes the run (a click, a video outcome, a debug command).
void RecordAction(const std::string& line);
/// This tick's input, after the screens have read it; realDt is the wall step.
void RecordTick(const std::vector<InputEvent>& events, float realDt);
/// After the tick: checksums each second, flushes each 2 s of play and when the screens change.
void AfterTick();
void Flush();

/// The journal a launch finds, checked against this build. Refused ones are set aside.
struct Offer {
    bool present = false;
    float seconds = 0;
    int level = 1;
};
Offer CheckPending();
/// Moves the journal to "state.journal.rejected", logs why in one line and tells the player.
void SetAside(const std::string& reason);

/// Set by the start screen's resume button; the game loop runs the replay between ticks.
inline bool resumeRequested = false;

/// What the replay needs of the game loop.
struct ReplayHost {
    /// Runs one tick with these events; handleInput false for a tick whose input the start screen took.
    std::function<void(const std::vector<InputEvent>&, float realDt, bool handleInput)> tick;
    std::function<bool(const std::string& line, std::string* error)> action;
    std::function<void(int64_t done, int64_t total)> progress;
    /// Starts the run the way the start button does.
    std::function<void()> startRun;
};
/// Replays the journal on disk and hands the run back paused. On failure the saved record is
/// put back, the journal is set aside and the reason returned.
bool Resume(const ReplayHost& host, std::string* error);

/// The "journal" state field and the kill-now command.
void Install();
}  // namespace RunJournal
