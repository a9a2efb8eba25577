#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "platform/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {
std::string Tail(const GameProcess& p) { return p.output.substr(p.output.size() > 2000 ? p.output.size() - 2000 : 0); }

// A run ended on its result screen: its replay kept, its last 20 s watched twice (stopped by a tap,
// then to the end), and the process killed there. A second process resumes it and pays it; a third
// watches the kept replay from the history. One folder for all three, kept for the tests.
class ReplayWatch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fs::path(GameProcess::TempDir("watch"));
        {
            auto store = KeyValueStore::Open(Data().string());
            ASSERT_TRUE(store);
            store->Set("GameData", R"({"dataVersion":0,"gold":0,"isguide":false,"isGuidedLevelUp":true,"isFirstGame":false,"roleid":0})");
        }
        watched_ = new GameProcess(GameProcess::Run(
            "--seed 7",
            "wait 2\nclick StartUI/startBtn\nwait 2.5\ntouch 540 1000\nmove 640 900\nwait 1\nrelease\nwait 25\nhud die\nwait 5\n"
            "click ResurgenceUI/overBtn\nwait 1\nstate\nclick ResultUI/saveReplayBtn\nclick ResultUI/watchBtn\nframes 2\nstate\n"
            "frames 60\nstate\ntouch 540 960\nrelease\nframes 2\nstate\n"
            "click ResultUI/watchBtn\nframes 2\nwait-until /watch == null within 60\nstate\nkill-now\n",
            Data()));
        resumed_ = new GameProcess(
            GameProcess::Run("", "wait 2\nclick StartUI/resumeBtn\nframes 1\nstate\nclick ResultUI/continueBtn\nwait 1\nstate\n", Data()));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir_);
        delete dir_;
        delete watched_;
        delete resumed_;
    }
    static fs::path Data() { return *dir_ / "data"; }
    static std::string KeptReplay() { return watched_->States().at(1)["journal"]["kept"]; }

    static inline fs::path* dir_ = nullptr;
    static inline GameProcess* watched_ = nullptr;
    static inline GameProcess* resumed_ = nullptr;
};

bool Shows(const nlohmann::json& state, const std::string& screen) {
    return state["screens"].dump().find("\"" + screen + "\"") != std::string::npos;
}

// The watch starts 20 s of ticks before the journal's end and plays at 1×; whether stopped by a tap
// or played out it comes back to the very result: the run's state checksum, its record and reward
// are what they were, and the journal carries on.
TEST_F(ReplayWatch, TheResultsWatchPlaysTheLastTwentySecondsAndComesBackUntouched) {
    ASSERT_EQ(watched_->code, 0) << Tail(*watched_);
    const auto s = watched_->States();
    ASSERT_EQ(s.size(), 5u) << Tail(*watched_);
    const auto& atResult = s[0];
    ASSERT_TRUE(Shows(atResult, "ResultUI"));
    ASSERT_TRUE(atResult["watch"].is_null());

    const auto& watch = s[1]["watch"];
    ASSERT_TRUE(watch.is_object()) << s[1].dump();
    EXPECT_EQ(watch["own"], true);
    EXPECT_EQ(watch["ticks"].get<int64_t>() - watch["from"].get<int64_t>(), 20 * 60);
    EXPECT_GE(watch["tick"].get<int64_t>(), watch["from"].get<int64_t>());
    EXPECT_FALSE(Shows(s[1], "ResultUI")) << "the replay shows the battle";
    EXPECT_EQ(s[1]["journal"]["recording"], false) << "nothing of the replay is journalled";
    EXPECT_EQ(s[2]["watch"]["tick"].get<int64_t>() - watch["tick"].get<int64_t>(), 60) << "one tick a frame";

    for (size_t i : {3u, 4u}) {
        SCOPED_TRACE(i == 3 ? "stopped by a tap" : "played out");
        EXPECT_TRUE(s[i]["watch"].is_null());
        EXPECT_TRUE(Shows(s[i], "ResultUI"));
        EXPECT_EQ(s[i]["journal"]["checksum"], atResult["journal"]["checksum"]) << "the run's world is its own again";
        EXPECT_EQ(s[i]["journal"]["recording"], true);
        EXPECT_EQ(s[i]["saved"], atResult["saved"]);
        EXPECT_EQ(s[i]["history"]["rows"], 0);
        EXPECT_EQ(s[i]["result"]["reward"], atResult["result"]["reward"]);
    }
}

// Killed after watching, the run resumes to the same result and is paid once.
TEST_F(ReplayWatch, ARunWatchedThenKilledResumesAndIsPaidOnce) {
    ASSERT_EQ(resumed_->code, 0) << Tail(*resumed_);
    const auto s = resumed_->States();
    ASSERT_EQ(s.size(), 2u) << Tail(*resumed_);
    const auto atResult = watched_->States().at(0);
    EXPECT_TRUE(Shows(s[0], "ResultUI"));
    EXPECT_EQ(s[0]["journal"]["checksum"], atResult["journal"]["checksum"]);
    const int reward = atResult["result"]["reward"];
    EXPECT_EQ(s[1]["saved"]["gold"], atResult["saved"]["gold"].get<int>() + reward);
    EXPECT_EQ(s[1]["history"]["rows"], 1);
}

// A history row whose replay is kept offers it; watched, it plays from its start on a record of its
// own and returns to the same row with the player's record as it was.
TEST_F(ReplayWatch, AHistoryRowWithAKeptReplayOffersIt) {
    ASSERT_EQ(resumed_->code, 0);
    // The resumed run's row cannot know the file its first process kept; this row says so.
    {
        auto store = KeyValueStore::Open(Data().string());
        ASSERT_TRUE(store && !KeptReplay().empty());
        store->SetWithRun("GameData", store->Get("GameData").value_or("{}"),
                          R"({"date":"2026-01-01 10:00","role":0,"seconds":30,"kills":9,"level":2,"gold":20,"won":false,"replay":")" +
                              KeptReplay() + R"("})",
                          "[]");
    }
    GameProcess p = GameProcess::Run("", "wait 2\nclick StartUI/historyBtn\nwait 1\nclick HistoryUI/row_1\nwait 0.5\nstate\n"
                                         "click HistoryUI/row_0\nwait 0.5\nstate\nclick HistoryUI/watchReplayBtn\nframes 2\nwait 1\nstate\n"
                                         "touch 540 960\nrelease\nframes 2\nwait 0.5\nstate\n",
                                     Data());
    ASSERT_EQ(p.code, 0) << Tail(p);
    const auto s = p.States();
    ASSERT_EQ(s.size(), 4u) << Tail(p);
    const std::string offer = "actNode/detailBox/panel/watchReplayBtn/label";
    EXPECT_FALSE(s[0]["texts"]["HistoryUI"].contains(offer)) << "no replay was kept of the resumed run";
    EXPECT_TRUE(s[1]["texts"]["HistoryUI"].contains(offer)) << s[1]["texts"]["HistoryUI"].dump();
    ASSERT_TRUE(s[2]["watch"].is_object()) << s[2].dump();
    EXPECT_EQ(s[2]["watch"]["own"], false);
    EXPECT_EQ(s[2]["watch"]["from"], 0);
    EXPECT_GT(s[2]["watch"]["tick"].get<int64_t>(), 0);
    EXPECT_TRUE(s[3]["watch"].is_null());
    EXPECT_TRUE(Shows(s[3], "HistoryUI"));
    EXPECT_TRUE(s[3]["texts"]["HistoryUI"].contains(offer)) << "back on the same row";
    EXPECT_EQ(s[3]["saved"], s[1]["saved"]);
    EXPECT_EQ(s[3]["history"]["rows"], 2);
}
}  // namespace
