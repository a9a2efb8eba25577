#pragma once
#include <cstdint>
#include <optional>
#include <string>

/// Command-line options of the game binary.
struct AppOptions {
    bool headless = false;
    int fps = 60;
    std::string dataDir;
    std::string assets;
    std::optional<uint64_t> seed;
    std::string script;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    std::string screenshot;
    std::string log;
    bool validateAssets = false;
    std::string contactSheet;
    bool verbose = false;
    /// Ad behaviour of the desktop host: "" (the setting's default), "off", "simulated", "fail".
    std::string ads;
    /// Language shown: "zh", "en", or "" for the host's answer (or the player's saved choice).
    std::string lang;
    /// The desktop host stands in for a store build (game-centre visit, more games, privacy page).
    bool store = false;
    /// A built-in player steers and chooses (headless runs, benchmarks).
    bool bot = false;
    /// How the bot chooses: "random" (the default), "smart" (a plan) or "idle" (first option, no steering).
    std::string botSkill = "random";
    /// A journal to play back in place of a game (keys 1, 2, 4 set the speed; Space pauses).
    std::string replay;
    bool help = false;
    /// Mode and difficulty tier of the runs this process starts ("" and nullopt: the start screen's).
    std::string mode;
    std::optional<int> tier;
    /// --check-layout: every screen checked in both languages at both window sizes.
    bool checkLayout = false;
    /// One pass of that check ("540x960", "540x960@150"): the window size it plays the tour at,
    /// and the text size when it is not 100 %.
    std::string layoutPass;
};
