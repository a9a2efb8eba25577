#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The best kept result of one day's challenge, with its replay and whether the replay proved it.
struct DailyResult {
    std::string date;  ///< "yyyy-MM-dd"
    float seconds = 0;
    int kills = 0;
    int level = 1;
    bool won = false;
    int role = 0;
    int tier = 0;
    /// The run's state checksum as it was paid (its replay must end on the same).
    uint64_t checksum = 0;
    /// The replay's file name in "<data dir>/daily/".
    std::string replay;
    /// "pending" until the replay played headless agrees ("proven") or not ("refused").
    std::string proof = "pending";
};

/// Daily results live in the saved-progress store under "daily/<date>", one per day.
namespace DailyBest {
std::optional<DailyResult> Get(const std::string& date);
bool Put(const DailyResult& r);
/// Every kept day, oldest first.
std::vector<DailyResult> All();
/// a beats b: a win first, then the longer run, then more kills.
bool Better(const DailyResult& a, const DailyResult& b);
std::string ToJson(const DailyResult& r);
std::optional<DailyResult> FromJson(const std::string& text);
}  // namespace DailyBest
