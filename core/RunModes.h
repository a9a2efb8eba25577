#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ContentReport.h"

struct LocalData;
struct LocalDateTime;

/// One rung of the difficulty ladder: what it multiplies (enemy hit points, damage, speed, how
/// many a wave sends) and what it pays (the result's gold).
struct TierRow {
    int m_tier = 0;
    float m_hp = 1, m_atk = 1, m_speed = 1, m_spawn = 1, m_gold = 1;
};

/// The run modes' rules, from the content document "modeList".
struct ModeRules {
    std::vector<TierRow> tiers{TierRow{}};
    /// Game seconds of a short run; its waves come that much faster, its boss at its end.
    float shortSeconds = 900;
    /// Experience multiplier of a short run: its levels keep pace with its faster waves.
    float shortExpRate = 1;
    /// Endless: growth per whole minute past the boss time (fractions added to 1), capped factors.
    float endlessHpPerMinute = 0, endlessAtkPerMinute = 0, endlessSpeedPerMinute = 0, endlessSpeedCap = 1;
    /// Endless: game seconds from one boss's fall to the next boss.
    float endlessBossEvery = 600;
    /// Endless: waves past the schedule's end replay the schedule's waves loopFrom..loopTo.
    int endlessLoopFrom = 2501, endlessLoopTo = 3000;
    /// Daily: the highest tier the date can draw.
    int dailyTierMax = 4;
};

/// The daily challenge of one calendar day: the same for every player.
struct DailyChallenge {
    std::string date;  ///< "yyyy-MM-dd"
    uint64_t seed = 0;
    int role = 0;
    int tier = 0;
};

/// Which run is played: the mode and tier chosen for the next run, and those of the run in play.
namespace RunModes {
inline constexpr const char* kModes[] = {"normal", "short", "endless", "daily"};
inline constexpr int kMaxTier = 10;

struct Run {
    std::string mode = "normal";
    int tier = 0;
    DailyChallenge daily;  ///< the daily run's challenge (mode "daily" only)
    /// Endless: game time the last boss fell (negative before the first fall).
    float bossFellAt = -1;
};

ModeRules& Rules();
/// Reads "modeList" into Rules(); a missing document leaves tier 0 only.
ContentReport ReadModeConfigJson();
/// What the next run starts with (the start screen and the command line set it).
Run& Chosen();
/// The run in play (Begin copies Chosen into it).
Run& Current();
/// A run begins: Current becomes Chosen. A daily run takes the challenge of `today`: the random
/// source is seeded with it and its role stands in for the saved one until End.
void Begin(LocalData& d, const LocalDateTime& today, int roleCount);
/// The run is over (paid or left): the player's own role comes back.
void End(LocalData& d);
bool IsMode(const std::string& name);
/// Tier row of the run in play (tier 0 when the table lacks it).
const TierRow& Tier();
/// Highest tier the saved record has opened (tier N+1 opens when tier N is won).
int OpenTier(const LocalData& d);
bool TierOpen(const LocalData& d, int tier);
/// A finished run is paid: a win opens the next tier. True when it opened one.
bool OnRunPaid(LocalData& d, bool won);
/// Told when a daily run is paid, before its journal goes (the daily result keeps its replay).
inline std::function<void(bool won)> onDailyPaid;
/// Game seconds at which the run in play reaches its (first) boss.
float BossTime();
/// Wave-clock seconds per game second: 2 in a short run of 15 minutes, else 1.
float WaveClockRate();
/// Enemy multipliers now (tier and, past the boss time in endless, the minute's growth).
float HpFactor(float gameTime);
float AtkFactor(float gameTime);
float SpeedFactor(float gameTime);
float SpawnFactor();
/// Experience per gem: more in a short run.
float ExpFactor();
/// The result's gold, raised by the tier.
int Pay(int gold);
/// The challenge of a date: a hash of "yyyy-MM-dd" picks seed, role (among roleCount) and tier.
DailyChallenge DailyFor(const LocalDateTime& date, int roleCount);
std::string DateText(const LocalDateTime& date);
/// "T3" style HUD tag ("" at tier 0 of a normal run); mode names shown in Chinese.
std::string ModeLabel(const std::string& mode);
/// The command line's choice for this process: a mode name ("" keeps the standard run) and a
/// tier, checked against the saved record's open tiers (stored text, if any). False with why.
bool ChooseFromOptions(const std::string& mode, std::optional<int> tier, const std::optional<std::string>& saved,
                       std::string* why);
void Reset();
}  // namespace RunModes
