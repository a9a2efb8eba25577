#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"
#include "core/DailyBest.h"
#include "platform/KeyValueStore.h"

namespace {
// The proving copy runs on the wall clock while a headless game's frames do not wait for it: the
// limits are in game seconds, generous for a loaded machine.
const char* kPlayAndPay =
    "wait 1.8\n"
    "click StartUI/startBtn\n"
    "wait 4\n"
    "hud die\n"
    "wait-until /screens contains \"ResultUI\" within 30\n"
    "wait 3\n"
    "state\n"
    "click ResultUI/continueBtn\n"
    "wait 1\n"
    "wait-until /daily/best/proof != \"pending\" within 3600\n"
    "state\n";
const char* kAwaitProof =
    "wait 1.8\n"
    "wait-until /daily/best/proof != \"pending\" within 3600\n"
    "state\n";

// The day's run is kept with its replay and a headless copy of the game proves it; a kept result
// changed afterwards is checked again against the same replay and refused.
TEST(DailyChallenge, TheKeptResultIsProvenByItsReplayAndAChangedOneIsRefused) {
    const auto data = GameProcess::TempDir("daily") / "data";
    const GameProcess played = GameProcess::Run("--mode daily", kPlayAndPay, data);
    ASSERT_EQ(played.code, 0) << played.output.substr(played.output.size() > 3000 ? played.output.size() - 3000 : 0);
    const auto states = played.States();
    ASSERT_EQ(states.size(), 2u);
    const auto& atResult = states[0];
    EXPECT_EQ(atResult["mode"], "daily");
    const auto& daily = atResult["daily"];
    ASSERT_TRUE(daily.is_object());
    EXPECT_EQ(atResult["player"]["roleid"], daily["role"]) << "the day's role plays";
    const auto& best = states[1]["daily"]["best"];
    EXPECT_EQ(best["proof"], "proven");
    EXPECT_EQ(best["kills"], atResult["battle"]["KilledNum"]);
    EXPECT_EQ(states[1]["history"]["rows"], 1);

    const std::string key = "daily/" + daily["date"].get<std::string>();
    {
        auto store = KeyValueStore::OpenOrRecover(data.string());
        ASSERT_TRUE(store);
        auto kept = DailyBest::FromJson(store->Get(key).value_or(""));
        ASSERT_TRUE(kept);
        kept->kills += 1;
        kept->proof = "pending";
        ASSERT_TRUE(store->Set(key, DailyBest::ToJson(*kept)));
    }
    const GameProcess again = GameProcess::Run("--mode daily", kAwaitProof, data);
    ASSERT_EQ(again.code, 0) << again.output.substr(again.output.size() > 3000 ? again.output.size() - 3000 : 0);
    EXPECT_EQ(again.States().at(0)["daily"]["best"]["proof"], "refused");
    std::filesystem::remove_all(data.parent_path());
}

TEST(DailyChallenge, TheCommandLineRefusesUnknownModesAndTiersNotYetOpen) {
    struct Case {
        const char* args;
        int code;
    } cases[] = {{"--mode endless --tier 0 --frames 1", 0}, {"--tier 1 --frames 1", 2}, {"--mode hard --frames 1", 2}, {"--tier 11", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const GameProcess r = GameProcess::Run(c.args);
        EXPECT_EQ(r.code, c.code) << r.output;
    }
}
}  // namespace
