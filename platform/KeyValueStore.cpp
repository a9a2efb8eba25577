/*
 * Keeps string keys and values, and a list of run records, in one SQLite database. OpenAt does the
 * real opening: it checks the data, sets up the tables when writing is allowed, and compiles the
 * statements that Get, Set, Remove and Keys reuse. OpenOrRecover wraps it in fallbacks, so that
 * damage or a read-only folder still yields a store where possible. A store has one connection,
 * which is why SetWithRun can call Set inside its own transaction.
 */
#include "platform/KeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "platform/Log.h"

namespace {
// Not owned: whoever created the store destroys it, and the destructor then clears this pointer.
KeyValueStore* g_main = nullptr;

// How long SQLite keeps retrying a locked database before a call fails as busy: 3 seconds.
constexpr int kBusyTimeoutMs = 3000;

// One statement, reset and cleared after every use so no read stays open between calls.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { Finalize(); }

    // The persistent flag tells SQLite that the statement will be kept and reused for long. The -1
    // makes it read the SQL up to its terminating zero.
    bool Prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK; }
    // Fills ?1, ?2 and so on in the order given. SQLITE_STATIC means that SQLite does not copy the
    // texts, so they must stay alive and unchanged until Done.
    sqlite3_stmt* Bind(std::initializer_list<const std::string*> texts) {
        // SQLite refuses new bindings on a statement that is still in the middle of a run.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        int index = 1;
        for (const std::string* text : texts)
            sqlite3_bind_text(stmt_, index++, text->data(), int(text->size()), SQLITE_STATIC);
        return stmt_;
    }
    // Finalizing null does nothing, so it may run from Impl's destructor and again from this
    // class's own.
    void Finalize() {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    // The reset ends the read or write the statement held open; clearing the bindings drops the
    // pointers to the caller's strings.
    void Done() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The text is fetched before its size, so that the size counts the UTF-8 form. SQL NULL and an
// empty text both come back as "".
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
        // SQLite will not close a connection that still has statements, and the members' own
        // destructors run only after this body.
        sqlite3_close(db);
    }
};

namespace {
// SQLite keeps only the message of the latest call, so this has to run before the connection is
// used again. A null db means that SQLite could not even allocate the connection.
void Fail(const std::string& what, sqlite3* db, const std::string& path) {
    Log::Error("prefs: " + what + " failed: " + (db ? sqlite3_errmsg(db) : "out of memory") + " (" + path + ")");
}

bool Exec(sqlite3* db, const char* sql, const std::string& path) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Fail(sql, db, path);
    return false;
}

// Rows of older files have no weapon table: the column is added once, empty for them.
bool AddWeaponTableColumn(sqlite3* db, const std::string& path) {
    sqlite3_stmt* probe = nullptr;
    // Compiling is the whole test: it fails when the column does not exist, and the query is never
    // run.
    const bool has = sqlite3_prepare_v2(db, "SELECT weapon_table FROM runs LIMIT 0", -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    return has || Exec(db, "ALTER TABLE runs ADD COLUMN weapon_table TEXT", path);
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
    // Copied now, as the column's memory goes with the finalize below.
    std::string mode = rc == SQLITE_ROW ? ColumnText(stmt, 0) : "";
    if (rc != SQLITE_ROW) Fail("PRAGMA journal_mode=WAL", db, path);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_ROW && mode != "wal") Log::Warning("prefs: journal mode is '" + mode + "', not wal (" + path + ")");
    return rc == SQLITE_ROW;
}
}  // namespace

namespace {
// Passed through OpenAt as an int, since the type is known only in this .cpp. ReadWrite may create
// the file; ReadOnly and Immutable need an existing one; Memory starts empty.
enum class Access { ReadWrite, ReadOnly, Immutable, Memory };

// A path as a file: URI, for the immutable open.
std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    // Unsigned, so bytes above 127 split into two valid hex digits. A space (32) becomes %20, and
    // '?' (63) becomes %3F, which would otherwise start the query part.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// A database that opens may still be garbage: the header is read lazily, damaged pages only when
// visited. The quick check reads every page once.
int CheckIntegrity(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return sqlite3_extended_errcode(db);
    rc = sqlite3_step(stmt);
    std::string answer = rc == SQLITE_ROW ? ColumnText(stmt, 0) : "";
    int code = rc == SQLITE_ROW ? (answer == "ok" ? SQLITE_OK : SQLITE_CORRUPT) : sqlite3_extended_errcode(db);
    sqlite3_finalize(stmt);
    return code;
}

// Copies every page of src into dst; false on failure.
bool CopyDatabase(sqlite3* src, sqlite3* dst) {
    sqlite3_backup* backup = sqlite3_backup_init(dst, "main", src, "main");
    if (!backup) return false;
    // The -1 copies all pages in one step, so dst is replaced as a whole, tables included.
    int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    // Both are checked, since finishing the backup can leave an error on dst after the step itself
    // reported done.
    return rc == SQLITE_DONE && sqlite3_errcode(dst) == SQLITE_OK;
}

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &t);
    return buf;
}

// A file that does not start as SQLite's do. SQLite must not open it: on the way it would take
// the -wal beside it for its own and empty it.
bool ForeignFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // A missing or unopenable file is not called foreign: SQLite gets to create it or to report
    // the reason.
    if (!f) return false;
    char header[16] = {};
    size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    // The 16 bytes compared are the 15 characters and the terminating zero. An empty file passes,
    // since SQLite takes it for a new database, while one of 1 to 15 bytes is foreign.
    return n > 0 && (n < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0);
}

// Moves the database and its -wal and -shm aside under one fresh name; "" if it cannot be moved.
std::string KeepAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string base = path + ".corrupt-" + LocalStamp(), kept = base;
    // A name counts as taken if either the database or its -wal exists under it; the second try
    // ends in "-2", the third in "-3".
    for (int n = 2; fs::exists(kept, ec) || fs::exists(kept + "-wal", ec); ++n) kept = base + "-" + std::to_string(n);
    // The database moves first, so when this fails nothing has been moved and the caller can still
    // use the old name.
    fs::rename(path, kept, ec);
    if (ec) {
        Log::Error("prefs: cannot move the unreadable '" + path + "' aside: " + ec.message());
        return "";
    }
    // A -wal left behind would lie beside the new database that is created under the old name.
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, kept + suffix, ec);
    return kept;
}
}  // namespace

// The plain way in: any failure gives null, with no attempt to repair or fall back.
std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        Log::Error("prefs: cannot create folder '" + dir + "': " + error.message());
        return nullptr;
    }
    int code = SQLITE_OK;
    return OpenAt((std::filesystem::path(dir) / "prefs.sqlite").string(), 0, &code, true);
}

// Gives a ready store or null. On failure `code`, which must not be null, gets SQLite's code, or
// SQLITE_EMPTY for a database that lacks the tables and was not opened for writing. Callers pass
// logFailure as false where a failure is expected, as when trying for a backup.
std::unique_ptr<KeyValueStore> KeyValueStore::OpenAt(const std::string& file, int access, int* code, bool logFailure) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->path_ = file;
    store->impl_ = std::make_unique<Impl>();
    Impl& impl = *store->impl_;
    const std::string& path = store->path_;
    auto fail = [&](const std::string& what) -> std::unique_ptr<KeyValueStore> {
        *code = impl.db ? sqlite3_extended_errcode(impl.db) : SQLITE_NOMEM;
        if (logFailure) Fail(what, impl.db, path);
        return nullptr;
    };

    const auto mode = Access(access);
    int rc = SQLITE_OK;
    switch (mode) {
        case Access::ReadWrite:
            rc = sqlite3_open_v2(path.c_str(), &impl.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            break;
        case Access::ReadOnly: rc = sqlite3_open_v2(path.c_str(), &impl.db, SQLITE_OPEN_READONLY, nullptr); break;
        case Access::Immutable:
            rc = sqlite3_open_v2(FileUri(path).c_str(), &impl.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            break;
        case Access::Memory: rc = sqlite3_open_v2(":memory:", &impl.db, SQLITE_OPEN_READWRITE, nullptr); break;
    }
    if (rc != SQLITE_OK) return fail("open");
    // Set before the integrity check, which is the first read and may already meet another
    // process's lock.
    sqlite3_busy_timeout(impl.db, kBusyTimeoutMs);
    // Makes later calls return the detailed codes; OpenOrRecover masks them down again.
    sqlite3_extended_result_codes(impl.db, 1);
    if (int check = CheckIntegrity(impl.db); check != SQLITE_OK) {
        *code = check;
        if (logFailure) Log::Error("prefs: the database does not read (" + std::string(sqlite3_errstr(check)) + ") (" + path + ")");
        return nullptr;
    }
    if (mode == Access::ReadWrite) {
        // WAL keeps the old value readable until the new one commits; FULL also syncs the WAL on
        // every commit, so a save survives power loss and not just a killed process.
        if (!SetWal(impl.db, path) || !Exec(impl.db, "PRAGMA synchronous=FULL", path) ||
            !Exec(impl.db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT)", path) ||
            !Exec(impl.db, "CREATE TABLE IF NOT EXISTS runs(id INTEGER PRIMARY KEY, record TEXT NOT NULL CHECK(length(record) > 1))", path) ||
            !AddWeaponTableColumn(impl.db, path))
            return fail("set-up");
        // A file on a read-only mount opens for writing and fails only at the first write.
        if (sqlite3_db_readonly(impl.db, "main") == 1) {
            *code = SQLITE_READONLY;
            if (logFailure) Log::Error("prefs: the database is read-only (" + path + ")");
            return nullptr;
        }
    } else if (mode == Access::Memory) {
        Exec(impl.db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT)", path);
        Exec(impl.db, "CREATE TABLE IF NOT EXISTS runs(id INTEGER PRIMARY KEY, record TEXT NOT NULL CHECK(length(record) > 1))", path);
        AddWeaponTableColumn(impl.db, path);
    }
    // Memory counts as read-only too, because it stands in for a file that cannot be written;
    // InMemory lifts this for its own store.
    store->readOnly_ = mode != Access::ReadWrite;

    struct {
        Statement& statement;
        const char* sql;
    } statements[] = {
        {impl.get, "SELECT value FROM kv WHERE key = ?1"},
        {impl.set, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {impl.remove, "DELETE FROM kv WHERE key = ?1"},
        {impl.keys, "SELECT key FROM kv WHERE key >= ?1 ORDER BY key"},
    };
    // Compiled last, because preparing fails while the kv table does not exist.
    for (auto& entry : statements) {
        if (!entry.statement.Prepare(impl.db, entry.sql)) {
            // A read-only database without our table is one that has never been saved to.
            if (mode != Access::ReadWrite && std::string(sqlite3_errmsg(impl.db)).find("no such table") != std::string::npos) {
                *code = SQLITE_EMPTY;
                return nullptr;
            }
            return fail(std::string("prepare ") + entry.sql);
        }
    }
    return store;
}

// Tries the file itself first. An unreadable one is moved aside and replaced by the backup's
// content or by an empty database; one that cannot be written is opened for reading, or else
// replaced by a copy in memory. `recovery` may be null; otherwise it tells which way was taken and
// keeps its default when the normal open worked.
std::unique_ptr<KeyValueStore> KeyValueStore::OpenOrRecover(const std::string& dir, Recovery* recovery) {
    namespace fs = std::filesystem;
    Recovery local;
    Recovery& r = recovery ? *recovery : local;
    r = {};
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) Log::Error("prefs: cannot create folder '" + dir + "': " + error.message());
    const std::string path = (fs::path(dir) / "prefs.sqlite").string();
    // Preset for a foreign file, which skips OpenAt and so has to reach the move-aside branch
    // without a code from SQLite.
    int code = SQLITE_NOTADB;
    if (ForeignFile(path)) Log::Error("prefs: '" + path + "' is not a database");
    else if (auto store = OpenAt(path, int(Access::ReadWrite), &code, true)) return store;
    // The low byte of an extended code is its basic kind: SQLITE_CORRUPT_INDEX, 779, gives 11,
    // which is SQLITE_CORRUPT.
    const int primary = code & 0xFF;

    // A copy of the backup in memory, else an empty store: what a folder that takes no writes gets.
    auto readOnlyFallback = [&]() {
        int ignored = SQLITE_OK;
        auto store = OpenAt(path, int(Access::Memory), &ignored, true);
        if (!store) return store;  // out of memory: the game starts with no store at all
        // Without a readable backup the store simply stays empty. The copy replaces tables that
        // the store's statements were compiled against; SQLite recompiles them at their next use.
        if (auto backup = OpenAt(path + ".bak", int(Access::ReadOnly), &ignored, false))
            CopyDatabase(backup->impl_->db, store->impl_->db);
        r.kind = Recovery::Kind::ReadOnly;
        Log::Error("prefs: saved progress cannot be written (" + path + ")");
        return store;
    };

    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        r.keptAside = KeepAside(path);
        // If the file cannot be moved, creating a new one under its name is not possible either,
        // so nothing on disk is touched.
        if (r.keptAside.empty()) return readOnlyFallback();
        Log::Error("prefs: the unreadable database was moved to '" + r.keptAside + "'");
        int ignored = SQLITE_OK;
        // The backup is opened before the new database is created, and read-only, so it stays as
        // it is if the copy fails.
        if (auto backup = OpenAt(path + ".bak", int(Access::ReadOnly), &ignored, false)) {
            auto store = OpenAt(path, int(Access::ReadWrite), &ignored, true);
            if (store && CopyDatabase(backup->impl_->db, store->impl_->db)) {
                r.kind = Recovery::Kind::RestoredBackup;
                Log::Error("prefs: started from the backup '" + path + ".bak'");
                return store;
            }
        }
        // Reached without a backup or after a failed copy; the store and backup from above have
        // been closed by now.
        auto store = OpenAt(path, int(Access::ReadWrite), &ignored, true);
        if (!store) return readOnlyFallback();
        r.kind = Recovery::Kind::StartedFresh;
        Log::Error("prefs: no readable backup; starting from an empty database");
        return store;
    }

    // The database is fine but cannot be written here (a read-only folder or file): read it as it is.
    // Reading a WAL database needs its -shm file; without one only the immutable open can read it.
    int ignored = SQLITE_OK;
    // The ordinary read-only open comes first because it respects locks. The immutable one takes
    // none and assumes that nobody changes the file meanwhile.
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
        if (auto store = OpenAt(path, int(access), &ignored, false)) {
            r.kind = Recovery::Kind::ReadOnly;
            Log::Error("prefs: saved progress is read-only (" + path + ")");
            return store;
        }
    }
    // Also the end for a folder that has no database yet and in which none can be created.
    return readOnlyFallback();
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    int ignored = SQLITE_OK;
    auto store = OpenAt(":memory:", int(Access::Memory), &ignored, true);
    if (!store) return store;
    // Writable, unlike the in-memory fallback of OpenOrRecover, but still marked so that Backup
    // refuses it.
    store->readOnly_ = false;
    store->inMemory_ = true;
    return store;
}

// Builds the copy under a temporary name and renames it only when complete, so an interruption or
// error leaves the previous backup in place. A read-only or in-memory store returns false without
// logging.
bool KeyValueStore::Backup() {
    namespace fs = std::filesystem;
    if (readOnly_ || inMemory_) return false;
    const std::string temp = path_ + ".bak.tmp";
    std::error_code ec;
    fs::remove(temp, ec);  // our own half-written copy from an interrupted backup
    fs::remove(temp + "-journal", ec);
    sqlite3* dst = nullptr;
    bool ok = sqlite3_open_v2(temp.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              CopyDatabase(impl_->db, dst);
    if (!ok) Fail("backup", dst, temp);
    // After Fail, which still needs the handle for its message, and before the rename, so the file
    // is finished and no longer open. Closing null does nothing.
    sqlite3_close(dst);
    if (ok) {
        // Replaces an existing backup in a single step.
        fs::rename(temp, BackupPath(), ec);
        if (ec) {
            Log::Error("prefs: cannot replace the backup '" + BackupPath() + "': " + ec.message());
            ok = false;
        }
    }
    if (!ok) fs::remove(temp, ec);
    return ok;
}

KeyValueStore::~KeyValueStore() {
    // Another store may have become the main one meanwhile, and that pointer has to stay.
    if (g_main == this) g_main = nullptr;
}

// An empty optional means that the key is missing or the read failed; only the failure is logged.
// A stored empty text is still a value.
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

// Inserts or overwrites. On its own the statement commits at once; within SetWithRun it waits for
// that method's COMMIT. A read-only store returns false without a log entry.
bool KeyValueStore::Set(const std::string& key, const std::string& value) {
    if (readOnly_) return false;
    sqlite3_stmt* stmt = impl_->set.Bind({&key, &value});
    bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) Fail("set '" + key + "'", impl_->db, path_);
    impl_->set.Done();
    return ok;
}

// Removing a key that does not exist counts as success, since the DELETE still runs to its end.
bool KeyValueStore::Remove(const std::string& key) {
    if (readOnly_) return false;
    sqlite3_stmt* stmt = impl_->remove.Bind({&key});
    bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) Fail("remove '" + key + "'", impl_->db, path_);
    impl_->remove.Done();
    return ok;
}

// The whole text must be a number that fits an int: "12" gives 12, while "12px", "" and
// "99999999999" give the fallback.
int KeyValueStore::GetInt(const std::string& key, int fallback) const {
    auto text = Get(key);
    if (!text) return fallback;
    int value = 0;
    const char* end = text->data() + text->size();
    auto [ptr, error] = std::from_chars(text->data(), end, value);
    return error == std::errc() && ptr == end ? value : fallback;
}

bool KeyValueStore::SetInt(const std::string& key, int value) { return Set(key, std::to_string(value)); }

// An empty prefix lists every key. With a1, b1, b2 and c1 stored and the prefix "b", the scan
// starts at b1 and stops at c1.
std::vector<std::string> KeyValueStore::Keys(const std::string& prefix) const {
    std::vector<std::string> keys;
    sqlite3_stmt* stmt = impl_->keys.Bind({&prefix});
    int rc;
    // Keys sort bytewise, so every key with the prefix follows the prefix itself, contiguously.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = ColumnText(stmt, 0);
        if (key.compare(0, prefix.size(), prefix) != 0) {
            // Stopping early is a normal end, so it must not be logged as a failure below.
            rc = SQLITE_DONE;
            break;
        }
        keys.push_back(std::move(key));
    }
    if (rc != SQLITE_DONE) Fail("list keys", impl_->db, path_);
    impl_->keys.Done();
    return keys;
}

// Stores the value and the run record together or not at all. The table demands a record longer
// than one character, so a shorter one fails the insert and undoes the value as well. It must not
// be called inside another transaction, which SQLite does not nest.
bool KeyValueStore::SetWithRun(const std::string& key, const std::string& value, const std::string& runRecord,
                               const std::string& weaponTable) {
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not between the two writes.
    if (!Exec(impl_->db, "BEGIN IMMEDIATE", path_)) return false;
    sqlite3_stmt* insert = nullptr;
    bool ok = Set(key, value) &&
              sqlite3_prepare_v2(impl_->db, "INSERT INTO runs(record, weapon_table) VALUES(?1, ?2)", -1, &insert, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(insert, 1, runRecord.data(), int(runRecord.size()), SQLITE_STATIC);
        // Kept as NULL, the same as in rows that were written before the column existed.
        if (weaponTable.empty()) sqlite3_bind_null(insert, 2);
        else sqlite3_bind_text(insert, 2, weaponTable.data(), int(weaponTable.size()), SQLITE_STATIC);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        if (!ok) Fail("add a run", impl_->db, path_);
    }
    sqlite3_finalize(insert);
    if (ok) ok = Exec(impl_->db, "COMMIT", path_);
    // Bypasses Exec on purpose: SQLite may already have rolled back by itself, and the error from
    // a second attempt is not worth logging.
    if (!ok) sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

// Newest first, by the ids given on insert. SQLite treats a negative limit as no limit.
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

// As Runs, but with the weapon table beside each record. The second query selects NULL in its
// place, so both have the same columns and a missing table reads as "".
std::vector<KeyValueStore::RunRow> KeyValueStore::RunRows(int limit) const {
    std::vector<RunRow> rows;
    sqlite3_stmt* stmt = nullptr;
    // A file opened read-only may predate the weapon table: its rows come without one.
    if (sqlite3_prepare_v2(impl_->db, "SELECT record, weapon_table FROM runs ORDER BY id DESC LIMIT ?1", -1, &stmt, nullptr) != SQLITE_OK &&
        sqlite3_prepare_v2(impl_->db, "SELECT record, NULL FROM runs ORDER BY id DESC LIMIT ?1", -1, &stmt, nullptr) != SQLITE_OK) {
        Fail("list runs", impl_->db, path_);
        return rows;
    }
    sqlite3_bind_int(stmt, 1, limit);
    while (sqlite3_step(stmt) == SQLITE_ROW) rows.push_back({ColumnText(stmt, 0), ColumnText(stmt, 1)});
    sqlite3_finalize(stmt);
    return rows;
}

// A database that cannot be queried also counts as 0, without a log entry.
int KeyValueStore::RunCount() const {
    sqlite3_stmt* stmt = nullptr;
    int count = 0;
    if (sqlite3_prepare_v2(impl_->db, "SELECT count(*) FROM runs", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        count = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return count;
}

// Null until SetMain has been called, and again once that store is destroyed.
KeyValueStore* KeyValueStore::Main() { return g_main; }
void KeyValueStore::SetMain(KeyValueStore* store) { g_main = store; }
