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

    /// How OpenOrRecover came by its store.
    struct Recovery {
        enum class Kind {
            Opened,          ///< the database as it was
            RestoredBackup,  ///< it could not be opened; started from <path>.bak
            StartedFresh,    ///< it could not be opened and there was no readable backup
            ReadOnly,        ///< what could be read, but nothing can be written
        } kind = Kind::Opened;
        /// Where the database that could not be opened was moved (with its -wal and -shm).
        std::string keptAside;
    };
    /// Never null: a database that cannot be opened is moved aside to
    /// "<path>.corrupt-<yyyyMMdd-HHmmss>" and replaced by a copy of the backup or an empty one; a
    /// folder that cannot be written gives a read-only store (in memory when there is no file).
    /// Nothing is ever deleted.
    static std::unique_ptr<KeyValueStore> OpenOrRecover(const std::string& dir, Recovery* recovery = nullptr);
    /// A writable store that lives and dies in memory (a replay plays against it): no file, no backup.
    static std::unique_ptr<KeyValueStore> InMemory();

    /// Writes a copy of the database to "<path>.bak" with SQLite's online backup, through a
    /// temporary file and a rename, so the old copy stays whole until the new one is.
    bool Backup();
    /// True when writes cannot reach the disk (Set and Remove fail).
    bool ReadOnly() const { return readOnly_; }
    std::string BackupPath() const { return path_ + ".bak"; }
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
    /// `weaponTable` (JSON text, may be empty) goes into the row's `weapon_table` column.
    bool SetWithRun(const std::string& key, const std::string& value, const std::string& runRecord,
                    const std::string& weaponTable = "");
    /// Run records, newest first; at most `limit` unless it is negative.
    std::vector<std::string> Runs(int limit = -1) const;
    /// A run's record and its weapon table ("" for rows stored before the table was kept).
    struct RunRow {
        std::string record;
        std::string weaponTable;
    };
    std::vector<RunRow> RunRows(int limit = -1) const;
    int RunCount() const;

    /// The store the game uses (set by start-up; tests may install their own). May be null.
    static KeyValueStore* Main();
    static void SetMain(KeyValueStore* store);

private:
    KeyValueStore() = default;
    /// One database file in one access mode (see the source); *code is SQLite's result on failure.
    static std::unique_ptr<KeyValueStore> OpenAt(const std::string& file, int access, int* code, bool logFailure);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    bool readOnly_ = false;
    bool inMemory_ = false;
};
