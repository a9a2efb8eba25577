/*
 * Holds the rules of the game modes and difficulty tiers and works out what they do to a run:
 * enemy strength, spawning, experience, gold and boss time. The state is shared by the whole
 * namespace: the loaded rules, the chosen run and the current run. Begin copies the choice into
 * the current run, and for a daily run replaces tier and role with ones drawn from the date. The
 * factor functions read the current run, so a later choice does not disturb a run under way. End
 * gives the player's own role back, and OnRunPaid may open the next tier.
 */
#include "core/RunModes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Clock.h"
#include "core/LocalData.h"
#include "platform/Rng.h"

namespace RunModes {
namespace {
ModeRules g_rules;
Run g_chosen, g_current;
// Gives Tier() something to refer to when the current tier has no row.
const TierRow kTierZero{};

// A value that cannot be converted leaves `out` at its earlier value and adds an error. The
// contains test must come first, since operator[] on a const object requires the key to exist.
template <class T>
void Member(const nlohmann::json& j, const char* key, T& out, const std::string& place, ContentReport& report) {
    if (!j.contains(key) || j[key].is_null()) return;
    try {
        out = j[key].get<T>();
    } catch (const std::exception&) {
        report.errors.push_back(place + "." + key + ": is not a number");
    }
}

float Growth(float gameTime, float perMinute) {
    if (g_current.mode != "endless" || gameTime < BossTime()) return 1;
    return 1 + perMinute * std::floor((gameTime - BossTime()) / 60);
}

// The SplitMix64 step. Unsigned arithmetic wraps, so the same input gives the same result on every
// platform, which the daily draws rely on.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

ModeRules& Rules() { return g_rules; }
Run& Chosen() { return g_chosen; }
Run& Current() { return g_current; }

// Starts from default rules, so an unreadable document leaves the defaults in force. The range
// checks on single values only add to the report; the value read stays in the rules.
ContentReport ReadModeConfigJson() {
    const std::string asset = "modeList";
    ContentReport report;
    g_rules = ModeRules{};
    auto doc = LoadConfigDocument(asset, report);
    if (!doc) return report;
    const nlohmann::json* tiers = ConfigRootArray(*doc, asset, "tierList", report);
    if (tiers) {
        std::vector<TierRow> rows;
        for (size_t i = 0; i < tiers->size(); ++i) {
            const nlohmann::json& t = (*tiers)[i];
            const std::string place = RecordPlace(asset, "tierList", i);
            if (!t.is_object()) {
                report.errors.push_back(place + ": is not an object");
                continue;
            }
            TierRow r;
            Member(t, "m_tier", r.m_tier, place, report);
            Member(t, "m_hp", r.m_hp, place, report);
            Member(t, "m_atk", r.m_atk, place, report);
            Member(t, "m_speed", r.m_speed, place, report);
            Member(t, "m_spawn", r.m_spawn, place, report);
            Member(t, "m_gold", r.m_gold, place, report);
            // Tier() uses the tier number as an index into the rows, so number and position must
            // agree.
            if (r.m_tier != int(rows.size())) report.errors.push_back(place + ".m_tier: tiers must count up from 0");
            for (float f : {r.m_hp, r.m_atk, r.m_speed, r.m_spawn, r.m_gold})
                if (!(f > 0 && f < 100)) {
                    report.errors.push_back(place + ": every factor must lie above 0 and below 100");
                    break;
                }
            // A row with errors is still added, which keeps the expected numbers of the following
            // rows in step.
            rows.push_back(r);
        }
        if (rows.empty() || rows.size() > size_t(kMaxTier + 1))
            report.errors.push_back(asset + ": tierList must hold 1 to " + std::to_string(kMaxTier + 1) + " tiers");
        else
            g_rules.tiers = rows;
    }
    const std::string place = asset;
    Member(*doc, "shortSeconds", g_rules.shortSeconds, place, report);
    Member(*doc, "shortExpRate", g_rules.shortExpRate, place, report);
    if (!(g_rules.shortExpRate > 0 && g_rules.shortExpRate <= 10)) report.errors.push_back(asset + ".shortExpRate: above 0, at most 10");
    if (doc->contains("endless") && (*doc)["endless"].is_object()) {
        const nlohmann::json& e = (*doc)["endless"];
        const std::string ep = asset + ": endless";
        Member(e, "hpPerMinute", g_rules.endlessHpPerMinute, ep, report);
        Member(e, "atkPerMinute", g_rules.endlessAtkPerMinute, ep, report);
        Member(e, "speedPerMinute", g_rules.endlessSpeedPerMinute, ep, report);
        Member(e, "speedCap", g_rules.endlessSpeedCap, ep, report);
        Member(e, "bossEvery", g_rules.endlessBossEvery, ep, report);
        Member(e, "loopFrom", g_rules.endlessLoopFrom, ep, report);
        Member(e, "loopTo", g_rules.endlessLoopTo, ep, report);
        if (g_rules.endlessBossEvery < 60) report.errors.push_back(ep + ".bossEvery: at least 60 seconds");
        if (g_rules.endlessLoopFrom < 1 || g_rules.endlessLoopTo < g_rules.endlessLoopFrom)
            report.errors.push_back(ep + ".loopFrom/loopTo: a range of wave numbers from 1");
    }
    Member(*doc, "dailyTierMax", g_rules.dailyTierMax, place, report);
    // Must run after the tiers are replaced: with 4 tiers a value of 9 becomes 3. The lower bound
    // 0 also keeps the divisor in DailyFor at 1 or more.
    g_rules.dailyTierMax = std::clamp(g_rules.dailyTierMax, 0, int(g_rules.tiers.size()) - 1);
    if (!(g_rules.shortSeconds >= 60 && g_rules.shortSeconds <= 1800))
        report.errors.push_back(asset + ".shortSeconds: from 60 to 1800");
    return report;
}

bool IsMode(const std::string& name) {
    return std::find(std::begin(kModes), std::end(kModes), name) != std::end(kModes);
}

// End comes first so that a daily run that was never ended gives back the player's role before it
// is saved again; otherwise the borrowed role would be kept as the player's own. Seeding the
// global generator makes its draws start alike for everyone on that day's challenge.
void Begin(LocalData& d, const LocalDateTime& today, int roleCount) {
    End(d);
    g_current = g_chosen;
    g_current.bossFellAt = -1;
    if (g_current.mode != "daily") {
        g_current.daily = {};
        return;
    }
    g_current.daily = DailyFor(today, roleCount);
    g_current.tier = g_current.daily.tier;
    Rng::Global().Seed(g_current.daily.seed);
    d.roleBeforeDaily = d.roleid;
    d.roleid = g_current.daily.role;
}

// A negative roleBeforeDaily means that no role is borrowed, so a repeated call does nothing.
void End(LocalData& d) {
    if (d.roleBeforeDaily < 0) return;
    d.roleid = d.roleBeforeDaily;
    d.roleBeforeDaily = -1;
}

const TierRow& Tier() {
    const int t = g_current.tier;
    return t >= 0 && size_t(t) < g_rules.tiers.size() ? g_rules.tiers[size_t(t)] : kTierZero;
}

// Clamped because a save may hold a higher tier than the table now has: 5 saved with 4 rows gives
// 3.
int OpenTier(const LocalData& d) { return std::clamp(d.tierOpen, 0, int(g_rules.tiers.size()) - 1); }
bool TierOpen(const LocalData& d, int tier) { return tier >= 0 && tier <= OpenTier(d); }

// Only a win on the highest open tier opens another, and only if the table has one. With tierOpen
// 2 and 5 rows, a win on tier 1 returns false and a win on tier 2 sets 3. The daily callback runs
// for losses too.
bool OnRunPaid(LocalData& d, bool won) {
    if (g_current.mode == "daily" && onDailyPaid) onDailyPaid(won);
    const int t = g_current.tier;
    if (!won || t != d.tierOpen || t + 1 >= int(g_rules.tiers.size())) return false;
    d.tierOpen = t + 1;
    return true;
}

float BossTime() { return g_current.mode == "short" ? g_rules.shortSeconds : 1800.0f; }
// Squeezes the 1800-second wave plan into the mode's length: a short run of 600 s gives a rate of
// 3.
float WaveClockRate() { return 1800.0f / BossTime(); }
float HpFactor(float gameTime) { return Tier().m_hp * Growth(gameTime, g_rules.endlessHpPerMinute); }
float AtkFactor(float gameTime) { return Tier().m_atk * Growth(gameTime, g_rules.endlessAtkPerMinute); }
float SpeedFactor(float gameTime) {
    // The cap applies to the growth alone, before the tier's factor: a tier speed of 1.2 with a
    // cap of 1.5 can reach 1.8.
    return Tier().m_speed * std::min(Growth(gameTime, g_rules.endlessSpeedPerMinute), g_rules.endlessSpeedCap);
}
float SpawnFactor() { return Tier().m_spawn; }
float ExpFactor() { return g_current.mode == "short" ? g_rules.shortExpRate : 1.0f; }
// Halves round away from zero: 15 gold at a factor of 1.5 is 22.5 and pays 23.
int Pay(int gold) { return int(std::lround(double(gold) * Tier().m_gold)); }

std::string DateText(const LocalDateTime& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// The result depends on the date, the role count and dailyTierMax, so changing any of them, or the
// hashed text, changes the challenge. Role and tier are drawn from differently mixed seeds, so one
// does not simply follow the other. A role count of 0 or less gives role 0.
DailyChallenge DailyFor(const LocalDateTime& date, int roleCount) {
    DailyChallenge c;
    c.date = DateText(date);
    uint64_t h = 1469598103934665603ull;
    for (char ch : "verdant daily " + c.date) h = (h ^ uint8_t(ch)) * 1099511628211ull;
    c.seed = Mix(h);
    c.role = roleCount > 0 ? int(Mix(c.seed) % uint64_t(roleCount)) : 0;
    c.tier = int(Mix(c.seed ^ 0x7469657200000000ull) % uint64_t(g_rules.dailyTierMax + 1));
    return c;
}

std::string ModeLabel(const std::string& mode) {
    if (mode == "short") return "短局";
    if (mode == "endless") return "无尽";
    if (mode == "daily") return "每日挑战";
    return "标准";
}

// The mode is applied before the tier is checked and stays set when the tier is refused. Without a
// save, or with one that cannot be parsed, no tier above 0 is accepted.
bool ChooseFromOptions(const std::string& mode, std::optional<int> tier, const std::optional<std::string>& saved,
                       std::string* why) {
    if (!mode.empty()) g_chosen.mode = mode;
    if (!tier) return true;
    int open = 0;
    if (saved) {
        try {
            open = LocalDataFromJson(nlohmann::json::parse(*saved)).tierOpen;
        } catch (const std::exception&) {
            open = 0;
        }
    }
    if (*tier > open) {
        if (why) *why = "--tier " + std::to_string(*tier) + " is not open yet (open: 0 to " + std::to_string(open) + ")";
        return false;
    }
    g_chosen.tier = *tier;
    return true;
}

// Clears rules and runs in memory; a role borrowed in a LocalData is given back by End, not here.
void Reset() {
    g_rules = ModeRules{};
    g_chosen = g_current = Run{};
}
}  // namespace RunModes
