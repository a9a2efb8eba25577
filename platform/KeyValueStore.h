#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The persistent key-value store: SQLite in <dir>/prefs.sqlite, table kv(key TEXT PRIMARY KEY,
/// value TEXT), WAL mode. Each Set is one transaction, so a crash or kill during a write leaves
/// either the old or the new value. Keys and values are bound as parameters, never spliced into SQL.
class KeyValueStore {
public:
    /// Opens (creating the folder and database if missing). Null with an error logged on failure.
    static std::unique_ptr<KeyValueStore> Open(const std::string& dir);
    ~KeyValueStore();

    std::optional<std::string> Get(const std::string& key) const;
    bool Set(const std::string& key, const std::string& value);
    bool Remove(const std::string& key);
    bool Has(const std::string& key) const { return Get(key).has_value(); }
    int GetInt(const std::string& key, int fallback) const;
    bool SetInt(const std::string& key, int value);
    /// Keys beginning with `prefix`, sorted.
    std::vector<std::string> Keys(const std::string& prefix = "") const;
    const std::string& Path() const { return path_; }

    /// Sets key to value and adds one row to the `runs` table (a finished run's record, JSON
    /// text) in one transaction: both are stored or neither.
    bool SetWithRun(const std::string& key, const std::string& value, const std::string& runRecord);
    /// Run records, newest first; at most `limit` unless it is negative.
    std::vector<std::string> Runs(int limit = -1) const;
    int RunCount() const;

    /// The store the game uses (set by start-up; tests may install their own). May be null.
    static KeyValueStore* Main();
    static void SetMain(KeyValueStore* store);

private:
    KeyValueStore() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};
