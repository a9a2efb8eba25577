#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "../GameProcess.h"
#include "platform/KeyValueStore.h"

/// Damage a weapon dealt in 20 s of a real run, standing still: the bot steers clear of every
/// enemy, so a weapon that stays on the player would never touch one. The save is `savedJson`
/// with the gem guide already seen (its screen would pause the run).
inline int CloseRangeRunDamage(const std::string& savedJson, const std::string& plant, const std::string& type) {
    const auto root = GameProcess::TempDir("close-range");
    {
        auto store = KeyValueStore::Open((root / "data").string());
        EXPECT_TRUE(store && store->Set("GameData", savedJson));
    }
    const GameProcess r = GameProcess::Run(
        "--seed 5", "wait 2.2\nclick StartUI/startBtn\nwait 0.2\ngive " + plant + "\nwait 20\nstate\n", root / "data");
    std::filesystem::remove_all(root);
    EXPECT_EQ(r.code, 0) << r.output;
    const auto states = r.States();
    if (states.empty()) return -1;
    for (const auto& w : states.back()["weapons"])
        if (w["type"] == type) return w["damage"].get<int>();
    ADD_FAILURE() << type << " not held: " << r.output.substr(r.output.rfind("STATE"));
    return -1;
}
