#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/LocalData.h"
#include "platform/Input.h"

/// The run journal's file: a header block, then blocks of per-tick records. Every block is framed
/// and checksummed, so a torn tail is cut at the last whole block and never misread.
namespace RunJournal {
using Json = nlohmann::ordered_json;

/// Version of the file this build writes and reads; a journal of any other is refused.
inline constexpr int kFormat = 3;

/// One thing the journal keeps, at a tick counted from the run's first tick.
struct Record {
    enum class Kind : char { Input = 'E', RealStep = 'R', Action = 'C', Checksum = 'S', Summary = 'I' };
    int64_t tick = 0;
    Kind kind = Kind::Input;
    InputEvent event;      ///< Input
    float value = 0;       ///< RealStep: wall seconds from this tick on; Summary: game seconds
    int level = 0;         ///< Summary
    std::array<uint32_t, 4> parts{};  ///< Checksum: one per part of the state (kPartNames)
    std::string text;      ///< Action: the script line run before the tick
};

/// A journal as read from disk.
struct Journal {
    Json header;
    std::vector<Record> records;
    int64_t ticks = 0;        ///< ticks recorded in whole blocks
    uint64_t validBytes = 0;  ///< length up to the end of the last whole block
    bool tornTail = false;    ///< bytes after it were cut
    /// Why a whole block after the last good one was refused (its check failed, or it does not
    /// read): damage, not a write cut short by a kill. Empty for a clean or merely torn end.
    std::string damage;
    float seconds = 0;        ///< game time and level at the last flush
    int level = 1;
};

/// The header's fields, each checked for its type and range.
struct Header {
    std::string content;  ///< hash of the asset archive it was recorded with
    uint64_t seed = 0;
    std::array<uint32_t, 4> rng{};  ///< the random source's state as the run began
    int fps = 60;
    bool bot = false;
    std::string botSkill = "random";
    std::string ads;
    bool startedInInput = false;  ///< the run began inside the screens' input of its first tick
    bool invincible = false;      ///< the automation driver's untouchable player, on from the start
    std::string run;              ///< the run's identity, carried by the history row that pays it
    Vec2 position;                ///< the player's, where the last run of the process left it
    LocalData saved;              ///< the saved record as the run began
    Json savedJson;               ///< the same, as stored
};

/// Framing: magic, payload length, CRC-32 of the payload, payload.
std::string EncodeBlock(const std::string& payload);
std::string EncodeRecords(const std::vector<Record>& records);
/// Reads a journal; nullopt with error when there is no readable header.
std::optional<Journal> ParseJournal(const std::string& bytes, std::string* error);
std::optional<Journal> Read(const std::string& path, std::string* error);
/// The header as this build reads it; nullopt with why (one line) when the journal is of another
/// format or of content other than `content` (an archive hash), or a field is missing, of the
/// wrong type or out of range.
std::optional<Header> ReadHeader(const Json& header, const std::string& content, std::string* why);
}  // namespace RunJournal
