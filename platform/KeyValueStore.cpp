#include "platform/KeyValueStore.h"

#include <sqlite3.h>

#include <charconv>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "platform/Log.h"

namespace {
KeyValueStore* g_main = nullptr;

constexpr int kBusyTimeoutMs = 3000;

// One statement, reset and cleared after every use so no read stays open between calls.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { Finalize(); }

    bool Prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK; }
    sqlite3_stmt* Bind(std::initializer_list<const std::string*> texts) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        int index = 1;
        for (const std::string* text : texts)
            sqlite3_bind_text(stmt_, index++, text->data(), int(text->size()), SQLITE_STATIC);
        return stmt_;
    }
    void Finalize() {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    void Done() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), size_t(size)) : std::string();
}
}  // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    Statement get, set, remove, keys;

    ~Impl() {
        // Statements must go before the connection closes.
        for (Statement* statement : {&get, &set, &remove, &keys}) statement->Finalize();
        sqlite3_close(db);
    }
};

namespace {
void Fail(const std::string& what, sqlite3* db, const std::string& path) {
    Log::Error("prefs: " + what + " failed: " + (db ? sqlite3_errmsg(db) : "out of memory") + " (" + path + ")");
}

bool Exec(sqlite3* db, const char* sql, const std::string& path) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Fail(sql, db, path);
    return false;
}

// The pragma answers with the mode it got; some file systems cannot do WAL and stay in rollback
// mode, which still keeps old-or-new but blocks readers during a write.
bool SetWal(sqlite3* db, const std::string& path) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) != SQLITE_OK) {
        Fail("PRAGMA journal_mode=WAL", db, path);
        return false;
    }
    int rc = sqlite3_step(stmt);
    std::string mode = rc == SQLITE_ROW ? ColumnText(stmt, 0) : "";
    if (rc != SQLITE_ROW) Fail("PRAGMA journal_mode=WAL", db, path);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_ROW && mode != "wal") Log::Warning("prefs: journal mode is '" + mode + "', not wal (" + path + ")");
    return rc == SQLITE_ROW;
}
}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        Log::Error("prefs: cannot create folder '" + dir + "': " + error.message());
        return nullptr;
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->path_ = (std::filesystem::path(dir) / "prefs.sqlite").string();
    store->impl_ = std::make_unique<Impl>();
    Impl& impl = *store->impl_;
    const std::string& path = store->path_;

    if (sqlite3_open_v2(path.c_str(), &impl.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Fail("open", impl.db, path);
        return nullptr;
    }
    sqlite3_busy_timeout(impl.db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(impl.db, 1);
    // WAL keeps the old value readable until the new one commits; FULL also syncs the WAL on
    // every commit, so a save survives power loss and not just a killed process.
    if (!SetWal(impl.db, path) || !Exec(impl.db, "PRAGMA synchronous=FULL", path) ||
        !Exec(impl.db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT)", path) ||
        !Exec(impl.db, "CREATE TABLE IF NOT EXISTS runs(id INTEGER PRIMARY KEY, record TEXT NOT NULL CHECK(length(record) > 1))", path))
        return nullptr;

    struct {
        Statement& statement;
        const char* sql;
    } statements[] = {
        {impl.get, "SELECT value FROM kv WHERE key = ?1"},
        {impl.set, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {impl.remove, "DELETE FROM kv WHERE key = ?1"},
        {impl.keys, "SELECT key FROM kv WHERE key >= ?1 ORDER BY key"},
    };
    for (auto& entry : statements) {
        if (!entry.statement.Prepare(impl.db, entry.sql)) {
            Fail(std::string("prepare ") + entry.sql, impl.db, path);
            return nullptr;
        }
    }
    return store;
}

KeyValueStore::~KeyValueStore() {
    if (g_main == this) g_main = nullptr;
}

std::optional<std::string> KeyValueStore::Get(const std::string& key) const {
    sqlite3_stmt* stmt = impl_->get.Bind({&key});
    int rc = sqlite3_step(stmt);
    std::optional<std::string> value;
    if (rc == SQLITE_ROW)
        value = ColumnText(stmt, 0);
    else if (rc != SQLITE_DONE)
        Fail("get '" + key + "'", impl_->db, path_);
    impl_->get.Done();
    return value;
}

bool KeyValueStore::Set(const std::string& key, const std::string& value) {
    sqlite3_stmt* stmt = impl_->set.Bind({&key, &value});
    bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) Fail("set '" + key + "'", impl_->db, path_);
    impl_->set.Done();
    return ok;
}

bool KeyValueStore::Remove(const std::string& key) {
    sqlite3_stmt* stmt = impl_->remove.Bind({&key});
    bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) Fail("remove '" + key + "'", impl_->db, path_);
    impl_->remove.Done();
    return ok;
}

int KeyValueStore::GetInt(const std::string& key, int fallback) const {
    auto text = Get(key);
    if (!text) return fallback;
    int value = 0;
    const char* end = text->data() + text->size();
    auto [ptr, error] = std::from_chars(text->data(), end, value);
    return error == std::errc() && ptr == end ? value : fallback;
}

bool KeyValueStore::SetInt(const std::string& key, int value) { return Set(key, std::to_string(value)); }

std::vector<std::string> KeyValueStore::Keys(const std::string& prefix) const {
    std::vector<std::string> keys;
    sqlite3_stmt* stmt = impl_->keys.Bind({&prefix});
    int rc;
    // Keys sort bytewise, so every key with the prefix follows the prefix itself, contiguously.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = ColumnText(stmt, 0);
        if (key.compare(0, prefix.size(), prefix) != 0) {
            rc = SQLITE_DONE;
            break;
        }
        keys.push_back(std::move(key));
    }
    if (rc != SQLITE_DONE) Fail("list keys", impl_->db, path_);
    impl_->keys.Done();
    return keys;
}

bool KeyValueStore::SetWithRun(const std::string& key, const std::string& value, const std::string& runRecord) {
    if (!Exec(impl_->db, "BEGIN IMMEDIATE", path_)) return false;
    sqlite3_stmt* insert = nullptr;
    bool ok = Set(key, value) && sqlite3_prepare_v2(impl_->db, "INSERT INTO runs(record) VALUES(?1)", -1, &insert, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(insert, 1, runRecord.data(), int(runRecord.size()), SQLITE_STATIC);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        if (!ok) Fail("add a run", impl_->db, path_);
    }
    sqlite3_finalize(insert);
    if (ok) ok = Exec(impl_->db, "COMMIT", path_);
    if (!ok) sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

std::vector<std::string> KeyValueStore::Runs(int limit) const {
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(impl_->db, "SELECT record FROM runs ORDER BY id DESC LIMIT ?1", -1, &stmt, nullptr) != SQLITE_OK) {
        Fail("list runs", impl_->db, path_);
        return rows;
    }
    sqlite3_bind_int(stmt, 1, limit);
    while (sqlite3_step(stmt) == SQLITE_ROW) rows.push_back(ColumnText(stmt, 0));
    sqlite3_finalize(stmt);
    return rows;
}

int KeyValueStore::RunCount() const {
    sqlite3_stmt* stmt = nullptr;
    int count = 0;
    if (sqlite3_prepare_v2(impl_->db, "SELECT count(*) FROM runs", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        count = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return count;
}

KeyValueStore* KeyValueStore::Main() { return g_main; }
void KeyValueStore::SetMain(KeyValueStore* store) { g_main = store; }
