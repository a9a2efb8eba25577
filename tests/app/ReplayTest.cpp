#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "GameProcess.h"
#include "app/RunJournal.h"

namespace fs = std::filesystem;

namespace {
std::string Tail(const GameProcess& p) { return p.output.substr(p.output.size() > 2000 ? p.output.size() - 2000 : 0); }

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = Slurp(e.path());
    return out;
}

// A short run played by taps and drags to its result screen, where its replay is kept, then paid.
// The player's folder (with the replay) and the state at the result stay for the tests.
class Replay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fs::path(GameProcess::TempDir("replay"));
        // Older replays than the suite's own: the two oldest make way for it.
        fs::create_directories(Data() / "replays");
        for (int i = 10; i <= 30; ++i) std::ofstream(Data() / "replays" / ("20000101-0000" + std::to_string(i) + "-1.journal")) << "old";
        GameProcess run = GameProcess::Run("--seed 5",
                                           "wait 2\nclick StartUI/startBtn\nwait 2\ntouch 540 1000\nmove 640 900\nwait 1.5\n"
                                           "move 420 1100\nwait 1\nrelease\nhud die\nwait 5\nclick ResurgenceUI/overBtn\n"
                                           "wait 2\nstate\nclick ResultUI/saveReplayBtn\nwait 0.5\nstate\n"
                                           "click ResultUI/continueBtn\nwait 1\nstate\n",
                                           Data());
        ASSERT_EQ(run.code, 0) << Tail(run);
        const auto states = run.States();
        ASSERT_EQ(states.size(), 3u);
        atResult_ = new nlohmann::json(states[0]);
        kept_ = new std::string(states[1]["journal"]["kept"].get<std::string>());
        ASSERT_FALSE(kept_->empty());
        EXPECT_TRUE(states[2]["screens"].dump().find("StartUI") != std::string::npos);
        EXPECT_EQ(states[2]["history"]["rows"], 1);
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir_);
        delete dir_;
        delete atResult_;
        delete kept_;
    }
    static fs::path Data() { return *dir_ / "data"; }
    static fs::path Journal() { return Data() / "replays" / *kept_; }
    static GameProcess Play(const fs::path& file, const std::string& script = "") {
        return GameProcess::Run("--replay " + file.string(), script, Data());
    }

    static inline fs::path* dir_ = nullptr;
    static inline nlohmann::json* atResult_ = nullptr;
    static inline std::string* kept_ = nullptr;
};

// The kept replay is named by date and seed, the newest twenty stay, and the paid run leaves no journal.
TEST_F(Replay, TheResultKeepsTheNewestReplays) {
    EXPECT_NE(kept_->find("-5.journal"), std::string::npos) << *kept_;
    EXPECT_FALSE(fs::exists(Data() / "state.journal"));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Data() / "replays")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), RunJournal::kReplaysKept);
    EXPECT_EQ(names.front(), "20000101-000012-1.journal");
    EXPECT_EQ(names.back(), *kept_);
}

// The replay reaches the very result the run did; 4× plays four ticks a frame, Space holds it; and
// nothing in the player's folder changes, not even when the replay's result is paid.
TEST_F(Replay, AFinishedRunReplaysToItsResultAndWritesNothing) {
    const auto before = Files(Data());
    GameProcess p = Play(Journal(),
                         "wait-until /replay/tick > 0 within 10\nframes 30\nstate\nkey 4\nframes 30\nstate\n"
                         "key Space\nframes 30\nstate\nkey Space\nkey 1\n"
                         "wait-until /replay/ended == true within 60\nstate\nclick ResultUI/continueBtn\nframes 5\n");
    ASSERT_EQ(p.code, 0) << Tail(p);
    const auto s = p.States();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[1]["replay"]["tick"].get<int64_t>() - s[0]["replay"]["tick"].get<int64_t>(), 4 * 31) << "4× from the key's own frame";
    EXPECT_EQ(s[1]["replay"]["speed"], 4);
    EXPECT_TRUE(s[2]["replay"]["paused"].get<bool>());
    EXPECT_EQ(s[2]["replay"]["tick"], s[1]["replay"]["tick"]) << "paused from the key's own frame";

    const auto& end = s[3];
    EXPECT_EQ(end["replay"]["failure"], "");
    EXPECT_EQ(end["replay"]["tick"], end["replay"]["ticks"]);
    EXPECT_NE(end["screens"].dump().find("ResultUI"), std::string::npos) << end["screens"].dump();
    EXPECT_EQ(end["result"], (*atResult_)["result"]);
    EXPECT_EQ(end["battle"]["KilledNum"], (*atResult_)["battle"]["KilledNum"]);
    EXPECT_EQ(end["battle"]["Gametime"], (*atResult_)["battle"]["Gametime"]);
    EXPECT_EQ(end["battle"]["Gamelv"], (*atResult_)["battle"]["Gamelv"]);
    EXPECT_EQ(end["saved"]["gold"], (*atResult_)["saved"]["gold"]);

    EXPECT_EQ(Files(Data()), before) << "the replay wrote into the player's folder";
}

// A file that is not a whole, matching journal is refused with one line naming it and a non-zero
// exit; a torn tail is cut and the rest plays; a journal that plays to other checksums stops there.
TEST_F(Replay, AFileThatCannotBePlayedIsRefusedNamingIt) {
    const std::string bytes = Slurp(Journal());
    const size_t headerEnd = 12 + (uint8_t(bytes[4]) | uint8_t(bytes[5]) << 8 | uint8_t(bytes[6]) << 16);
    const auto header = RunJournal::Json::parse(bytes.substr(12, headerEnd - 12));
    auto withHeader = [&](const char* field, const RunJournal::Json& value) {
        RunJournal::Json h = header;
        if (value.is_null()) h.erase(field);
        else h[field] = value;
        return RunJournal::EncodeBlock(h.dump()) + bytes.substr(headerEnd);
    };
    auto rng = header["rng"];
    rng[1] = rng[1].get<uint32_t>() ^ 4u;
    struct Case {
        const char* what;
        std::string bytes;  ///< empty: no such file
        const char* message;
    } cases[] = {
        {"missing", "", "cannot read"},
        {"not a journal", "hello\n", "no readable header"},
        {"half a header", bytes.substr(0, headerEnd / 2), "no readable header"},
        {"other content", withHeader("content", "0123456789abcdef"), "recorded with other game content"},
        {"older format", withHeader("format", 0), "another version of the journal"},
        {"fps as text", withHeader("fps", "60"), "fps"},
        {"short rng", withHeader("rng", {1, 2}), "rng"},
        {"no saved record", withHeader("saved", nullptr), "saved record"},
        {"saved record of the wrong shape", withHeader("saved", {{"gold", "lots"}}), "saved record"},
        {"header only", bytes.substr(0, headerEnd), "no ticks"},
        {"other random state", withHeader("rng", rng), "replay diverged at tick 59"},
    };
    for (const Case& c : cases) {
        const fs::path file = Data().parent_path() / "bad.journal";
        fs::remove(file);
        if (!std::string(c.bytes).empty()) std::ofstream(file, std::ios::binary) << c.bytes;
        GameProcess p = Play(file);
        EXPECT_EQ(p.code, 2) << c.what << Tail(p);
        EXPECT_NE(p.output.find("replay " + file.string()), std::string::npos) << c.what << Tail(p);
        EXPECT_NE(p.output.find(c.message), std::string::npos) << c.what << Tail(p);
    }
    // A device that reads forever is not read at all.
    GameProcess device = Play("/dev/zero");
    EXPECT_EQ(device.code, 2) << Tail(device);
    EXPECT_NE(device.output.find("replay /dev/zero: /dev/zero is not a regular file"), std::string::npos) << Tail(device);

    // A torn last block is cut, and what came before it plays to its end.
    const fs::path torn = Data().parent_path() / "torn.journal";
    std::ofstream(torn, std::ios::binary) << bytes.substr(0, bytes.size() - 5);
    GameProcess p = Play(torn, "wait-until /replay/ended == true within 60\nstate\n");
    ASSERT_EQ(p.code, 0) << Tail(p);
    ASSERT_EQ(p.States().size(), 1u);
    EXPECT_EQ(p.States()[0]["replay"]["failure"], "");
    EXPECT_GT(p.States()[0]["replay"]["ticks"].get<int64_t>(), 60);
}
}  // namespace
