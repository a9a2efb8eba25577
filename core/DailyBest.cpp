/*
 * Keeps one challenge result per day as a JSON text in the main key-value store, under a key made
 * from the date. Reading is forgiving: no store, no entry and an unreadable entry all come back as
 * "no result". Put overwrites whatever the day holds, so a caller that wants to keep the best one
 * compares with Better first.
 */
#include "core/DailyBest.h"

#include <nlohmann/json.hpp>

#include "platform/KeyValueStore.h"

namespace DailyBest {
namespace {
const std::string kPrefix = "daily/";
}

std::string ToJson(const DailyResult& r) {
    return nlohmann::ordered_json{{"date", r.date},   {"seconds", r.seconds}, {"kills", r.kills}, {"level", r.level},
                                  {"won", r.won},     {"role", r.role},       {"tier", r.tier},   {"checksum", r.checksum}, {"replay", r.replay},
                                  {"proof", r.proof}}
        .dump();
}

std::optional<DailyResult> FromJson(const std::string& text) {
    // With exceptions switched off, bad JSON yields a discarded value, which is not an object and
    // so fails the next check.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    try {
        DailyResult r;
        r.date = j.value("date", std::string());
        r.seconds = j.value("seconds", 0.0f);
        r.kills = j.value("kills", 0);
        r.level = j.value("level", 1);
        r.won = j.value("won", false);
        r.role = j.value("role", 0);
        r.tier = j.value("tier", 0);
        r.checksum = j.value("checksum", uint64_t(0));
        r.replay = j.value("replay", std::string());
        r.proof = j.value("proof", std::string("pending"));
        if (r.date.empty()) return std::nullopt;
        return r;
    } catch (const std::exception&) {
        return std::nullopt;  // a member of the wrong kind: the day reads as not played
    }
}

std::optional<DailyResult> Get(const std::string& date) {
    KeyValueStore* store = KeyValueStore::Main();
    if (!store) return std::nullopt;
    auto text = store->Get(kPrefix + date);
    return text ? FromJson(*text) : std::nullopt;
}

bool Put(const DailyResult& r) {
    KeyValueStore* store = KeyValueStore::Main();
    return store && store->Set(kPrefix + r.date, ToJson(r));
}

std::vector<DailyResult> All() {
    std::vector<DailyResult> out;
    KeyValueStore* store = KeyValueStore::Main();
    if (!store) return out;
    // Nothing is sorted here: the order is the one Keys returns. Entries that do not read are left
    // out.
    for (const std::string& key : store->Keys(kPrefix))
        if (auto text = store->Get(key))
            if (auto r = FromJson(*text)) out.push_back(*r);
    return out;
}

// A win after 300 seconds beats a loss after 900. Full ties return false both ways, so an equal
// result does not count as better.
bool Better(const DailyResult& a, const DailyResult& b) {
    if (a.won != b.won) return a.won;
    if (a.seconds != b.seconds) return a.seconds > b.seconds;
    return a.kills > b.kills;
}
}  // namespace DailyBest
