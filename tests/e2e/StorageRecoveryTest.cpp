/*
 * Checks what happens to saved progress when the key-value store under a data folder is damaged,
 * emptied, read-only, out of space or already in use. Each test builds a fresh temporary folder,
 * usually fills it through Seed, spoils it, and then either opens the store directly or runs the
 * game on it with GameProcess. The results are read from exit codes, game output, script
 * expectations and the files left on disk. Tests that need their own mounts go through RunIsolated
 * and skip when it returns nullopt. The seeding store must be closed before the files are touched,
 * so it lives in a helper or an inner scope.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "GameProcess.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes exact for comparing damaged files and backups. A file that cannot be
// opened reads as an empty string, so a missing file fails a comparison with non-empty content.
std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Lacks the header an SQLite file begins with, so the library cannot take it for a database.
const std::string kGarbage = "this was never a database, but the player may want it back\n" + std::string(3000, '\x9c');

// A stored record with 777 gold; `padding` kill-counter entries make it large.
std::string Record(int padding = 0) {
    // Keys and values are parallel arrays, entry i counting i. With padding 20000 each array dumps
    // to about 109 KB, so the record is about 218 KB. The same padding gives the same text, which
    // lets tests compare a stored record with a fresh Record() call.
    nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
    for (int i = 0; i < padding; ++i) keys.push_back(i), values.push_back(i);
    return nlohmann::json{{"gold", 777}, {"s_killEnemyIdAndCountDic", {{"keys", keys}, {"values", values}}}}.dump();
}

// Returns void because the ASSERT macros need that. The store handle ends with the function, so
// callers can overwrite or delete the files afterwards.
void Seed(const fs::path& dir, const std::string& record, bool backup) {
    auto store = KeyValueStore::Open(dir.string());
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Set("GameData", record));
    // Taken after Set, so the backup holds the record too.
    if (backup) {
        ASSERT_TRUE(store->Backup());
    }
}

// Runs a shell command in a private mount namespace (mounts vanish with it); nullopt where the
// machine does not allow one.
std::optional<GameProcess> RunIsolated(const std::string& shell) {
    // Probed once per test process. The -r option maps the user to root inside the namespace,
    // which is what permits the mounts there.
    static const bool allowed = std::system("unshare -rm true >/dev/null 2>&1") == 0;
    if (!allowed) return std::nullopt;
    fs::path script = GameProcess::TempDir("ns") / "run.sh";
    // With set -e a failed mount ends the script, so the game never runs against the ordinary
    // folder by mistake. The temporary stream closes at the end of this statement, before the
    // shell reads the file.
    std::ofstream(script) << "set -e\n" << shell << "\n";
    GameProcess r;
    if (FILE* p = popen(("unshare -rm sh " + script.string() + " 2>&1").c_str(), "r")) {
        char buf[65536];
        while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
        // pclose gives a wait status, not an exit code; a shell ended by a signal is reported as
        // -1.
        int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::remove_all(script.parent_path());
    return r;
}
}  // namespace

TEST(StorageRecovery, UnopenableDatabaseIsKeptAsideAndReplacedByTheBackupOrAFreshOne) {
    Log::SetQuiet(true);
    for (bool withBackup : {true, false}) {
        SCOPED_TRACE(withBackup ? "with a backup" : "without a backup");
        fs::path dir = GameProcess::TempDir("recover");
        Seed(dir, Record(), withBackup);
        std::ofstream(dir / "prefs.sqlite", std::ios::binary | std::ios::trunc) << kGarbage;
        // A side file beside the damaged database has to be moved along with it, not left for the
        // new database to pick up.
        std::ofstream(dir / "prefs.sqlite-wal", std::ios::binary | std::ios::trunc) << "stale wal";

        KeyValueStore::Recovery recovery;
        auto store = KeyValueStore::OpenOrRecover(dir.string(), &recovery);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->ReadOnly());
        EXPECT_EQ(recovery.kind, withBackup ? KeyValueStore::Recovery::Kind::RestoredBackup
                                            : KeyValueStore::Recovery::Kind::StartedFresh);
        // Without a backup the new store must have no record at all, so Get is expected to be
        // nullopt and not an empty string.
        EXPECT_EQ(store->Get("GameData"), withBackup ? std::optional<std::string>(Record()) : std::nullopt);
        // Every byte of the damaged files is still there, under a name that says when.
        EXPECT_EQ(fs::path(recovery.keptAside).filename().string().rfind("prefs.sqlite.corrupt-2", 0), 0u) << recovery.keptAside;
        EXPECT_EQ(ReadAll(recovery.keptAside), kGarbage);
        EXPECT_EQ(ReadAll(recovery.keptAside + "-wal"), "stale wal");
        EXPECT_TRUE(store->Set("after", "works"));
        // Closing first makes the next line read the value back from disk, which shows the
        // replacement store is durable and opens normally.
        store.reset();
        EXPECT_EQ(KeyValueStore::Open(dir.string())->Get("after"), "works");
        fs::remove_all(dir);
    }
    Log::SetQuiet(false);
}

TEST(StorageRecovery, DamagedStoreStartsTheGameFromTheBackupWithAToast) {
    fs::path data = GameProcess::TempDir("recover-game");
    Seed(data, Record(), true);
    std::ofstream(data / "prefs.sqlite", std::ios::binary | std::ios::trunc) << kGarbage;
    GameProcess r = GameProcess::Run("", "wait 0.1\n"
                                         "expect /storage/recovery == \"backup\"\n"
                                         "expect /host/lastToast contains \"restored from a backup\"\n"
                                         "expect /saved/gold == 777\n"
                                         "wait 2\n"
                                         "expect /screens contains \"StartUI\"\n",
                                     data);
    EXPECT_EQ(r.code, 0) << r.output;
    // A kept -wal or -shm file would share this prefix and be counted too, so 1 means the database
    // file alone was set aside, and only once.
    int kept = 0;
    for (auto& e : fs::directory_iterator(data)) kept += e.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0;
    EXPECT_EQ(kept, 1);
    fs::remove_all(data);
}

TEST(StorageRecovery, ReadOnlyFolderStartsWithTheRecordAndSaysProgressCannotBeSaved) {
    fs::path data = GameProcess::TempDir("readonly");
    // No backup is made, so the gold the script sees can only come from the read-only store
    // itself.
    Seed(data, Record(), false);
    fs::path script = data.parent_path() / (data.filename().string() + ".txt");
    std::ofstream(script) << "wait 2.5\n"
                             "expect /storage/readOnly == true\n"
                             "expect /saved/gold == 777\n"
                             "expect /screens contains \"StartUI\"\n"
                             "click StartUI/startBtn\n"
                             "wait 1\n"
                             "expect /screens contains \"GamePanel\"\n"
                             "expect-log 进度无法保存\n";
    // The folder is bound onto itself read-only, so the path stays the same while only the
    // namespace sees it locked. Outside, the folder stays writable, and the test can still open
    // and remove it.
    auto r = RunIsolated("mount -o bind,ro " + data.string() + " " + data.string() + "\n" + VERDANT_BINARY +
                         " --headless --data-dir " + data.string() + " --script " + script.string());
    fs::remove(script);
    if (!r) GTEST_SKIP() << "no private mount namespace on this machine (unshare -rm)";
    EXPECT_EQ(r->code, 0) << r->output;
    EXPECT_EQ(KeyValueStore::Open(data.string())->Get("GameData"), Record()) << "the record was not touched";
    fs::remove_all(data);
}

TEST(StorageRecovery, FullDiskTellsThePlayerOnceAndKeepsTheOldRecord) {
    // The script and the results live in `seed` on the normal disk; `mount` is only a mount point,
    // because the tmpfs on it disappears with the namespace.
    fs::path seed = GameProcess::TempDir("full-seed"), mount = GameProcess::TempDir("full");
    // A record too large for the space left, so every save moment fails.
    Seed(seed, Record(20000), false);
    fs::path script = seed / "script.txt";
    // The battle's first start is a save moment, and so is leaving.
    std::ofstream(script) << "wait 2.5\n"
                             "click StartUI/startBtn\n"
                             "wait 1\n"
                             "expect /screens contains \"GamePanel\"\n"
                             "expect /storage/saveFailing == true\n"
                             "expect /host/lastToast contains \"Save failed\"\n"
                             "expect /saved/gold == 777\n";
    const std::string m = mount.string();
    // The 1 MB tmpfs gets the database, then a filler that stops when the space runs out; `||
    // true` keeps set -e from ending the script there. Cutting 48 KB off the filler leaves a
    // little room to work, far less than the 218 KB record. The game's failure is turned into the
    // text "game exit N", so the copy back to `seed` still runs. The wildcard brings any side
    // files along, so the store can be reopened whole.
    auto r = RunIsolated("mount -t tmpfs -o size=1m tmpfs " + m + "\ncp " + (seed / "prefs.sqlite").string() + " " + m +
                         "/\nhead -c 2000000 /dev/zero > " + m + "/filler 2>/dev/null || true\ntruncate -s -48K " + m +
                         "/filler\n" + VERDANT_BINARY + " --headless --data-dir " + m + " --script " + script.string() +
                         " || echo \"game exit $?\"\ncp " + m + "/prefs.sqlite* " + seed.string() + "/ 2>/dev/null || true");
    if (!r) GTEST_SKIP() << "no private mount namespace on this machine (unshare -rm)";
    // This is the shell's exit code; the game's own code is in the output and is checked below.
    EXPECT_EQ(r->code, 0) << r->output;
    // Leaving is a save moment too: that it failed is said, and the exit code says it.
    EXPECT_NE(r->output.find("the last save failed"), std::string::npos) << r->output;
    EXPECT_NE(r->output.find("game exit 4"), std::string::npos) << r->output;
    size_t errors = 0;
    // The ++at steps past the start of each match; without it find would return the same place
    // forever.
    for (size_t at = 0; (at = r->output.find("[error] 存档保存失败", at)) != std::string::npos; ++at) ++errors;
    EXPECT_EQ(errors, 1u) << "told once, not at every save moment\n" << r->output;
    EXPECT_EQ(KeyValueStore::Open(seed.string())->Get("GameData"), Record(20000)) << "the old record is whole";
    fs::remove_all(seed);
    fs::remove_all(mount);
}

// A store that lost its records (missing, emptied, without its table) beside a good backup: the game
// starts from the backup and says so; its saves then keep the backup before them beside the new one.
TEST(StorageRecovery, AStoreThatHoldsNothingStartsFromTheBackup) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"missing", [](const fs::path& d) { fs::remove(d / "prefs.sqlite"); }},
        {"empty", [](const fs::path& d) { std::ofstream(d / "prefs.sqlite", std::ios::trunc); }},
        {"without its table", [](const fs::path& d) {
             // Opening after the removal creates a new store with its table, and the shell then
             // drops that table. What is left is a valid database that has no kv table.
             fs::remove(d / "prefs.sqlite");
             auto store = KeyValueStore::Open(d.string());
             ASSERT_TRUE(store);
             // Closes this handle before another program changes the file.
             store.reset();
             ASSERT_EQ(std::system(("sqlite3 " + (d / "prefs.sqlite").string() + " 'DROP TABLE kv'").c_str()), 0);
         }},
    };
    const bool haveShell = std::system("command -v sqlite3 >/dev/null 2>&1") == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only this case is left out when the shell is absent; the other two still run.
        if (!haveShell && std::string(c.what) == "without its table") continue;  // needs the sqlite3 shell
        fs::path data = GameProcess::TempDir("recover-empty");
        Seed(data, Record(), true);
        // Side files left from seeding could still carry records, so they go before the damage is
        // done.
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(data / (std::string("prefs.sqlite") + suffix));
        c.damage(data);
        // Gold goes from 777 to 778, and the second run below must read 778, which shows that
        // saving works again after the recovery.
        GameProcess r = GameProcess::Run("", "wait 0.1\nexpect /storage/recovery == \"backup\"\nexpect /saved/gold == 777\n"
                                             "wait 2\ngive gold 1\nwait 0.5\n",
                                         data);
        EXPECT_EQ(r.code, 0) << r.output;
        GameProcess again = GameProcess::Run("", "wait 0.1\nexpect /saved/gold == 778\n", data);
        EXPECT_EQ(again.code, 0) << again.output;
        EXPECT_TRUE(fs::exists(data / "prefs.sqlite.bak.prev")) << "the backup before the newest stays";
        fs::remove_all(data);
    }
}

// First-run values that replaced a record which did not read never overwrite the backup.
TEST(StorageRecovery, FirstRunValuesNeverReplaceTheBackup) {
    fs::path data = GameProcess::TempDir("recover-keep");
    Seed(data, Record(), true);
    {
        // The database itself stays sound here; only the record's text does not parse. The inner
        // scope closes the store before the game opens the folder.
        auto store = KeyValueStore::Open(data.string());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->Set("GameData", "{not json"));
    }
    // Taken before the run, so the comparison at the end covers every byte the game might have
    // changed.
    const std::string backup = ReadAll(data / "prefs.sqlite.bak");
    GameProcess r = GameProcess::Run("", "wait 2\ngive gold 5\nwait 0.5\n", data);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(ReadAll(data / "prefs.sqlite.bak"), backup);
    fs::remove_all(data);
}

// One game per data folder: a second process is told in one line, exits 2 and writes nothing; the
// lock goes with the first process even when it is killed.
TEST(StorageRecovery, ASecondProcessOnTheSameFolderIsRefused) {
    fs::path data = GameProcess::TempDir("lock");
    // The script comes from standard input, so the first game stays alive, holding the folder, for
    // as long as the pipe is open and silent.
    const std::string cmd = std::string(VERDANT_BINARY) + " --headless --data-dir " + data.string() + " --script - 2>/dev/null";
    FILE* first = popen(cmd.c_str(), "w");  // waits on its script until we close it
    ASSERT_TRUE(first);
    // Waits up to 100 × 20 ms = 2 s for the lock file. The extra 200 ms covers the moment between
    // the file appearing and the lock being held.
    for (int i = 0; i < 100 && !fs::exists(data / "prefs.lock"); ++i) usleep(20000);
    usleep(200000);
    GameProcess second = GameProcess::Run("--seconds 1", "", data);
    EXPECT_EQ(second.code, 2);
    EXPECT_NE(second.output.find("another game is running on the data folder " + data.string()), std::string::npos) << second.output;
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite")) << "the second process changed nothing";
    std::fputs("wait 0.5\nkill-now\n", first);
    // Waits until the first process has ended, so the third one cannot meet a lock that is still
    // held.
    pclose(first);
    GameProcess third = GameProcess::Run("--seconds 1", "", data);
    EXPECT_EQ(third.code, 0) << third.output;
    fs::remove_all(data);
}
