/*
 * Checks how archive files are found, read and listed, and what opening, failing to open,
 * replacing and closing a mount do. The reading and listing tests run twice, on the plain fixture
 * folder and on a zip of the same files, and expect equal answers. The open archive, the log
 * history and the list of temporary folders are shared by the whole process, so the base fixture
 * cleans them up around each test.
 */
#include "platform/Archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
const fs::path kFixture = fs::path(VERDANT_SOURCE_DIR) / "tests/fixtures/archive";

std::vector<fs::path> g_tempDirs;  // removed after each test

// The process id keeps parallel runs apart. An old folder of the same name is deleted first, so
// the result starts empty, and a second call with the same name in one test would wipe the first
// one's files.
fs::path FreshTempDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("verdant-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    g_tempDirs.push_back(dir);
    return dir;
}

bool HasErrors() {
    for (const auto& line : Log::History())
        if (line.level == Log::Level::Error) return true;
    return false;
}

// The fixture packed the way the build packs the game's archive: a zip with no extension.
fs::path ZipOfFixture() {
    // The cd makes entry names relative to the fixture, so data/a.txt has the same name in both
    // mounts. The format is spelled out because cmake would otherwise write a tar.
    fs::path zip = FreshTempDir("archive-zip") / "gameasset";
    std::string command = "cd '" + kFixture.string() + "' && cmake -E tar cf '" + zip.string() +
                          "' --format=zip data top.txt";
    // EXPECT, because ASSERT returns without a value and would not compile in a function that
    // returns a path.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return zip;
}

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearHistory(); }
    void TearDown() override {
        // Unmounts before the folders behind the mount are deleted.
        Archive::Close();
        Log::SetQuiet(false);
        for (const auto& dir : g_tempDirs) fs::remove_all(dir);
        g_tempDirs.clear();
    }
};

class ArchiveMountTest : public ArchiveTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // This override hides the base's SetUp, so it is called by hand, and before Open, so that
        // HasErrors also covers the opening.
        ArchiveTest::SetUp();
        mount_ = GetParam() ? ZipOfFixture() : kFixture;
        ASSERT_TRUE(Archive::Open(mount_.string()));
    }
    fs::path mount_;
};
}  // namespace

TEST_P(ArchiveMountTest, ReadsFilesAndListsOnlyFiles) {
    EXPECT_TRUE(Archive::IsOpen());
    EXPECT_EQ(Archive::ReadText("data/a.txt"), "alpha\n");
    // A leading slash makes no difference: the name still starts at the archive's root.
    EXPECT_EQ(Archive::ReadText("/data/sub/c.txt"), "deep\n");
    auto json = Archive::ReadBytes("data/b.json");
    ASSERT_TRUE(json);
    EXPECT_EQ(std::string(json->begin(), json->end()), "{\"b\": 2}\n");
    auto empty = Archive::ReadBytes("data/empty.txt");
    ASSERT_TRUE(empty) << "an empty file is still a file";
    EXPECT_TRUE(empty->empty());

    EXPECT_TRUE(Archive::Exists("top.txt"));
    EXPECT_FALSE(Archive::Exists("data")) << "folders are not files";
    EXPECT_FALSE(Archive::Exists("data/missing.txt"));

    using Names = std::vector<std::string>;
    // One level deep and without the folder's path: sub and its c.txt are left out. ListAll goes
    // down into folders and gives full paths.
    EXPECT_EQ(Archive::List("data"), (Names{"a.txt", "b.json", "empty.txt"}));
    EXPECT_EQ(Archive::List("data/"), (Names{"a.txt", "b.json", "empty.txt"}));
    EXPECT_EQ(Archive::List(""), (Names{"top.txt"}));
    EXPECT_EQ(Archive::List("nowhere"), Names{});
    EXPECT_EQ(Archive::ListAll(), (Names{"data/a.txt", "data/b.json", "data/empty.txt", "data/sub/c.txt", "top.txt"}));
    EXPECT_FALSE(HasErrors());
}

TEST_P(ArchiveMountTest, MissingOrIllegalNamesReadAsNothingWithoutErrors) {
    // An absent file, folders, an empty name, a climb out of the root and a backslash, which is
    // not taken as a separator although data/a.txt exists.
    for (const char* name : {"data/missing.txt", "data", "", "../top.txt", "data\\a.txt", "data/sub"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Archive::ReadBytes(name));
        EXPECT_FALSE(Archive::ReadText(name));
    }
    EXPECT_FALSE(HasErrors());
}

INSTANTIATE_TEST_SUITE_P(Archive, ArchiveMountTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Zip" : "Directory"; });

TEST_F(ArchiveTest, MissingPathFailsNamingItThenAGoodOneStillOpens) {
    Log::SetQuiet(true);
    std::string missing = (fs::temp_directory_path() / "verdant-no-such-archive").string();
    EXPECT_FALSE(Archive::Open(missing));
    EXPECT_FALSE(Archive::IsOpen());
    EXPECT_TRUE(Log::HistoryContains(missing));
    EXPECT_FALSE(Archive::Exists("top.txt"));
    EXPECT_TRUE(Archive::List("").empty());

    // A file that is not an archive at all.
    fs::path junk = FreshTempDir("archive-junk") / "junk";
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // looks at it.
    std::ofstream(junk) << "not a zip";
    EXPECT_FALSE(Archive::Open(junk.string()));
    EXPECT_TRUE(Log::HistoryContains(junk.string()));

    Log::ClearHistory();
    EXPECT_TRUE(Archive::Open(kFixture.string()));
    EXPECT_TRUE(Log::History().empty()) << "a stale error must not be reported after a success";
}

TEST_F(ArchiveTest, SecondOpenReplacesTheFirstAndCloseUnmounts) {
    fs::path other = FreshTempDir("archive-other");
    std::ofstream(other / "other.txt") << "other";
    ASSERT_TRUE(Archive::Open(kFixture.string()));
    // No Close in between: the second Open has to drop the first mount itself.
    ASSERT_TRUE(Archive::Open(other.string()));
    EXPECT_FALSE(Archive::Exists("top.txt"));
    EXPECT_EQ(Archive::ReadText("other.txt"), "other");
    EXPECT_EQ(Archive::ListAll(), std::vector<std::string>{"other.txt"});

    Archive::Close();
    EXPECT_FALSE(Archive::IsOpen());
    EXPECT_FALSE(Archive::ReadText("other.txt"));
    EXPECT_TRUE(Archive::ListAll().empty());
}
