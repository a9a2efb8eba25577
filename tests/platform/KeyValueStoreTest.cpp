/*
 * Exercises the SQLite-backed key/value store against real files on disk. Tests run on the
 * fixture's temporary folder and check results through return values, a reopened store, or the
 * messages kept in the log history. The crash test forks a writer, kills it mid-save and reopens
 * the file from the parent, using a value format that can prove itself whole. The last two tests
 * cover run rows, which are saved in one step with a value, and a database built by hand with an
 * older table layout.
 */
#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/Log.h"

#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {
// The process id in the name keeps test processes that run side by side out of each other's
// folder. The folder is removed before it is made because an earlier process with the same id may
// have left files behind.
fs::path FreshTempDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("verdant-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = FreshTempDir("prefs");
        Log::ClearHistory();
    }
    // Runs even after a fatal assertion has ended the test body, so a test that silenced the log
    // cannot leave it silent for the next one.
    void TearDown() override {
        Log::SetQuiet(false);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

// "<n>:" then a run of one letter whose length and letter both follow from n, so a torn or
// mixed write cannot pass for a whole one.
std::string CounterValue(long n) { return std::to_string(n) + ":" + std::string(200000 + n % 997, char('a' + n % 26)); }

// Gives back n only when the text equals the value rebuilt from n. For 1000000 that is "1000000:"
// and then 200009 times 'o', as 1000000 % 997 is 9 and 1000000 % 26 is 14. A value cut short, or
// holding pieces of two saves, differs somewhere and yields nullopt.
std::optional<long> CheckCounterValue(const std::string& value) {
    size_t colon = value.find(':');
    if (colon == std::string::npos) return std::nullopt;
    long n = std::stol(value.substr(0, colon));
    return value == CounterValue(n) ? std::optional<long>(n) : std::nullopt;
}
}  // namespace

TEST_F(KeyValueStoreTest, SetGetOverwriteRemoveAndKeys) {
    auto store = KeyValueStore::Open(dir_.string());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Path(), (dir_ / "prefs.sqlite").string());
    EXPECT_FALSE(store->Get("missing"));
    EXPECT_FALSE(store->Has("missing"));

    EXPECT_TRUE(store->Set("save.gold", "10"));
    EXPECT_TRUE(store->Set("save.gold", "25"));
    EXPECT_EQ(store->Get("save.gold"), "25");
    EXPECT_TRUE(store->Set("save.empty", ""));
    EXPECT_EQ(store->Get("save.empty"), "") << "an empty value is still present";
    EXPECT_TRUE(store->Has("save.empty"));

    EXPECT_TRUE(store->SetInt("volume", -7));
    EXPECT_EQ(store->GetInt("volume", 3), -7);
    EXPECT_EQ(store->GetInt("save.empty", 3), 3);
    // Text with trailing letters must count as no number, so the caller's default comes back
    // instead of a parsed 12.
    store->Set("notanumber", "12abc");
    EXPECT_EQ(store->GetInt("notanumber", 3), 3);
    EXPECT_EQ(store->GetInt("missing", 4), 4);

    store->Set("save", "root");
    store->Set("save.a", "1");
    // "savf" sorts straight after the keys that begin with "save", so a range scan with a wrong
    // upper bound would pick it up in the next check.
    store->Set("savf", "after the prefix range");
    using Keys = std::vector<std::string>;
    EXPECT_EQ(store->Keys("save"), (Keys{"save", "save.a", "save.empty", "save.gold"}));
    EXPECT_EQ(store->Keys("save."), (Keys{"save.a", "save.empty", "save.gold"}));
    EXPECT_EQ(store->Keys("zzz"), Keys{});
    EXPECT_EQ(store->Keys().size(), 7u);

    EXPECT_TRUE(store->Remove("save.gold"));
    EXPECT_FALSE(store->Has("save.gold"));
    EXPECT_TRUE(store->Remove("save.gold")) << "removing a missing key is not an error";
    EXPECT_TRUE(Log::History().empty());
}

TEST_F(KeyValueStoreTest, HostileKeysAndValuesRoundTripAndSurviveReopen) {
    // The strings with an embedded NUL are given explicit lengths (10 and 14 bytes). Built from
    // the bare literal they would stop at the NUL, and the case would test nothing special.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"'); DROP TABLE kv;--", "x'); DELETE FROM kv;--"},
        {"quote\"and'apostrophe", "%_ like wildcards"},
        {"", "empty key"},
        {"植物/种子", "多语言 ✓"},
        {std::string("nul\0inside", 10), std::string("value\0with nul", 14)},
        {"big", std::string(300000, 'z')},
    };
    {
        auto store = KeyValueStore::Open((dir_ / "nested/deeper").string());
        ASSERT_TRUE(store) << "the folder is created recursively";
        for (const auto& [key, value] : cases) EXPECT_TRUE(store->Set(key, value));
    }
    // The first store went out of scope with the block above, so these reads come from the file
    // and not from state held by the writer.
    auto store = KeyValueStore::Open((dir_ / "nested/deeper").string());
    ASSERT_TRUE(store);
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store->Get(key), value);
    }
    EXPECT_EQ(store->Keys().size(), cases.size()) << "the table survived every hostile key";
    EXPECT_EQ(store->Keys("%"), std::vector<std::string>{}) << "prefixes are literal, not patterns";
}

TEST_F(KeyValueStoreTest, UnusableFolderGivesNullAndAnErrorNamingIt) {
    Log::SetQuiet(true);
    fs::path file = dir_ / "a-file";
    std::ofstream(file) << "in the way";
    EXPECT_FALSE(KeyValueStore::Open(file.string()));
    EXPECT_TRUE(Log::HistoryContains(file.string()));

    // The folder exists but the database path is a folder.
    fs::create_directories(dir_ / "blocked/prefs.sqlite");
    // Clears the message from the first failure, so the next check can only be met by what the
    // second Open logs.
    Log::ClearHistory();
    EXPECT_FALSE(KeyValueStore::Open((dir_ / "blocked").string()));
    EXPECT_TRUE(Log::HistoryContains((dir_ / "blocked/prefs.sqlite").string()));
}

TEST_F(KeyValueStoreTest, MainIsSetByHandAndClearedWhenThatStoreGoes) {
    // The main store is process-wide, so the earlier pointer is kept and put back at the end.
    // SetMain gets a plain pointer, and ownership stays with the local variable.
    KeyValueStore* before = KeyValueStore::Main();
    auto store = KeyValueStore::Open(dir_.string());
    KeyValueStore::SetMain(store.get());
    EXPECT_EQ(KeyValueStore::Main(), store.get());
    store.reset();
    EXPECT_EQ(KeyValueStore::Main(), nullptr) << "no dangling main store";
    KeyValueStore::SetMain(before);
}

// A writer killed at a random moment mid-save must leave the old or the new value, never a mix,
// and every write it had confirmed must still be there.
TEST_F(KeyValueStoreTest, KilledWriterLeavesAWholeValue) {
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    long lastSeen = -1;
    int progressed = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Gives each round its own number range: round 2 starts at 2000000. A value left over from
        // an earlier round is then below first and cannot pass for a save of this one.
        const long first = round * 1000000L;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            Log::SetQuiet(true);
            auto store = KeyValueStore::Open(dir_.string());
            // The child leaves through _exit, which runs no destructors or exit handlers, so it
            // never carries on as a second test run. The distinct codes show up in the status the
            // parent prints.
            if (!store) _exit(2);
            for (long n = first;; ++n) {
                if (!store->Set("save", CounterValue(n))) _exit(3);
                // Sent only after the first Set has returned true, so from here on the parent may
                // demand a value of at least first.
                if (n == first && write(ready[1], "k", 1) != 1) _exit(4);
            }
        }
        // The parent must drop its write end before reading. If the child dies early, read then
        // sees end of file and returns 0, where it would otherwise block for good.
        close(ready[1]);
        char byte = 0;
        bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000));
        kill(child, SIGKILL);
        int status = 0;
        // The kill signal is delivered asynchronously; waiting makes sure the writer is gone
        // before the file is opened again.
        waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "the writer died before its first save, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        auto store = KeyValueStore::Open(dir_.string());
        ASSERT_TRUE(store);
        auto value = store->Get("save");
        ASSERT_TRUE(value);
        auto n = CheckCounterValue(*value);
        ASSERT_TRUE(n) << "torn value of " << value->size() << " bytes: " << value->substr(0, 20);
        EXPECT_GE(*n, first) << "a confirmed save was lost";
        EXPECT_GT(*n, lastSeen);
        // A kill that lands before the second save completes leaves n equal to first, which says
        // nothing about interrupted overwrites. At least one of the twenty rounds has to get
        // further.
        if (*n > first) ++progressed;
        lastSeen = *n;
    }
    EXPECT_GT(progressed, 0) << "no kill ever landed after the first save; the test proves little";
}

namespace {
// A finished run's gold and its history row go in one transaction: a row the table refuses leaves
// the saved value as it was, and rows survive a reopen, newest first.
TEST_F(KeyValueStoreTest, RunRowsAreWrittenWithTheirValueOrNotAtAll) {
    {
        auto store = KeyValueStore::Open(dir_.string());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->Set("save", "gold 10"));
        EXPECT_TRUE(store->SetWithRun("save", "gold 60", R"({"gold":50})"));
        EXPECT_FALSE(store->SetWithRun("save", "gold 90", "")) << "an empty row is refused";
        EXPECT_EQ(store->Get("save"), "gold 60");
        EXPECT_TRUE(store->SetWithRun("save", "gold 95", R"({"gold":35})"));
        EXPECT_TRUE(store->Set("other", "x")) << "no transaction is left open";
    }
    auto store = KeyValueStore::Open(dir_.string());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("save"), "gold 95");
    EXPECT_EQ(store->RunCount(), 2);
    EXPECT_EQ(store->Runs(), (std::vector<std::string>{R"({"gold":35})", R"({"gold":50})"}));
    EXPECT_EQ(store->Runs(1).size(), 1u);
}
}  // namespace

namespace {
// A file from before run rows kept their weapon table gains the column on opening: its rows read
// back with an empty table and new rows keep theirs.
TEST_F(KeyValueStoreTest, OldRunRowsGainAnEmptyWeaponTable) {
    const std::string path = (dir_ / "prefs.sqlite").string();
    // Builds the file through the plain SQLite interface, with a runs table that lacks the weapon
    // column. It must sit at the path Open uses, and it is closed before the store opens it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT);"
                           "CREATE TABLE runs(id INTEGER PRIMARY KEY, record TEXT NOT NULL CHECK(length(record) > 1));"
                           "INSERT INTO runs(record) VALUES('{\"gold\":7}');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = KeyValueStore::Open(dir_.string());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetWithRun("save", "gold 9", R"({"gold":2})", R"([{"id":4,"damage":10}])"));
    const auto rows = store->RunRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].record, R"({"gold":2})");
    EXPECT_EQ(rows[0].weaponTable, R"([{"id":4,"damage":10}])");
    EXPECT_EQ(rows[1].record, R"({"gold":7})");
    EXPECT_EQ(rows[1].weaponTable, "");
}
}  // namespace
