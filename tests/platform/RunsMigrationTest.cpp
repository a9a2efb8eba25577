#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/KeyValueStore.h"

namespace fs = std::filesystem;

// A database written before runs had a mode and a tier: it opens, its rows read as they did, and
// new rows (which fill the mode and tier columns) go in beside them.
TEST(RunsMigration, ADatabaseFromBeforeRunModesOpensReadsAndTakesNewRows) {
    const fs::path dir = fs::temp_directory_path() / ("verdant-runs-migration-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(VERDANT_SOURCE_DIR) / "tests/fixtures/prefs/before-modes.sqlite", dir / "prefs.sqlite");
    {
        KeyValueStore::Recovery recovery;
        auto store = KeyValueStore::OpenOrRecover(dir.string(), &recovery);
        ASSERT_TRUE(store);
        EXPECT_EQ(recovery.kind, KeyValueStore::Recovery::Kind::Opened);
        ASSERT_EQ(store->RunCount(), 1);
        EXPECT_NE(store->Runs()[0].find("\"kills\":99"), std::string::npos);
        EXPECT_TRUE(store->SetWithRun("GameData", "{}", R"({"seconds":900,"mode":"short","tier":3})"));
        EXPECT_TRUE(store->SetWithRun("GameData", "{}", R"({"seconds":60})")) << "a row without a mode is a standard one";
    }
    auto again = KeyValueStore::OpenOrRecover(dir.string());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->RunCount(), 3) << "opening a migrated database again changes nothing";
    fs::remove_all(dir);
}
