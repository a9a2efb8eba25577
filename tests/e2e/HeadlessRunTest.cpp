/*
 * Runs the game headless as a separate process and judges it by its exit code, printed output,
 * state dumps and pictures. The tests cover start-up timing, the exit code and message for each
 * kind of mistake, the repeatability of a seeded bot run, and the contact sheets. Picture checks
 * go through DistinctColours, which tells a drawn image from a blank one without comparing it to a
 * reference. File names include the process id so that test processes running at once do not
 * overwrite each other's pictures.
 */
#include <gtest/gtest.h>

#include "GameProcess.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
using RunResult = GameProcess;

RunResult RunGame(const std::string& args, const std::string& script = "") { return GameProcess::Run(args, script); }

// Distinct colours in a coarse sample of the image: a blank frame has one or two.
int DistinctColours(const std::string& png) {
    SDL_Surface* s = IMG_Load(png.c_str());
    // A picture that was never written or cannot be decoded counts as 0 colours, which fails the
    // callers' minimum.
    if (!s) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    std::set<uint32_t> colours;
    auto* px = static_cast<uint32_t*>(rgba->pixels);
    // Every seventh pixel in both directions is sampled. pitch is in bytes, so it is divided by 4
    // to step in whole pixels. The mask drops the low four bits of each channel, so 0x12 and 0x1F
    // count as the same shade.
    for (int y = 0; y < rgba->h; y += 7)
        for (int x = 0; x < rgba->w; x += 7) colours.insert(px[y * (rgba->pitch / 4) + x] & 0xF0F0F0F0u);
    SDL_FreeSurface(rgba);
    return int(colours.size());
}

TEST(HeadlessRun, LoadingScreenLeadsToTheStartScreenAfterOnePointSevenSeconds) {
    std::string shot = (fs::temp_directory_path() / ("verdant-start-" + std::to_string(::getpid()) + ".png")).string();
    // The two waits bracket the 1.7 seconds: loading still shows at 1.6 and the start screen is up
    // by 1.8. State is dumped before the click, so the output check below sees StartUI as the only
    // screen.
    RunResult r = RunGame("--seed 7",
                          "expect /screens contains \"LoadingUI\"\n"
                          "wait 1.6\n"
                          "expect /screens contains \"LoadingUI\"\n"
                          "wait 0.2\n"
                          "expect /screens contains \"StartUI\"\n"
                          "expect /IsPause == true\n"
                          "expect-log random seed 7\n"
                          "wait 0.3\n"
                          "expect /Controllable == true\n"
                          "screenshot " + shot + "\n"
                          "state\n"
                          "click StartUI/startBtn\n"
                          "wait 0.5\n"
                          "expect /screens contains \"GamePanel\"\n");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("\"screens\":[\"StartUI\"]"), std::string::npos) << r.output;
    EXPECT_GT(DistinctColours(shot), 20);
}

TEST(HeadlessRun, ExitCodesNameTheProblem) {
    struct Case {
        std::string args, script;
        int code;
        std::string message;
    };
    // Code 2 is for a bad command line, 3 for assets that cannot be opened, and 1 for a script
    // command that fails. The quoted '' hands --data-dir an empty value.
    const Case cases[] = {
        {"--no-such-option", "", 2, "unknown option --no-such-option"},
        {"--fps zero", "", 2, "--fps needs"},
        {"--assets /nonexistent/gameasset", "", 3, "/nonexistent/gameasset"},
        {"--assets /", "", 3, "cannot open the asset archive /: a folder without data/GameData.json"},
        {"--assets /dev/null", "", 3, "/dev/null: not a regular file or folder"},
        {"--data-dir ''", "", 2, "--data-dir needs a folder"},
        {"--contact-sheet /", "", 2, "--contact-sheet cannot write /: it is a folder"},
        {"--screenshot /nonexistent/x.png", "", 2, "--screenshot cannot write /nonexistent/x.png: no folder /nonexistent"},
        {"", "give gold 2147483647\n", 1, "give gold N' with N a whole number"},
        {"", "expect /IsPause == false\n", 1, "expect /IsPause == false failed: got true"},
        {"", "click StartUI/nothingHere\n", 1, "StartUI/nothingHere"},
        {"", "frobnicate\n", 1, "unknown command frobnicate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " | " + c.script);
        RunResult r = RunGame(c.args, c.script);
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST(HeadlessRun, SameSeedSameRun) {
    // A minute of a bot-played battle: spawns, shots, drops and choices must all repeat exactly.
    const std::string script = "wait 60\nstate\n";
    RunResult a = RunGame("--seed 42 --bot", script), b = RunGame("--seed 42 --bot", script);
    ASSERT_EQ(a.code, 0) << a.output;
    // The calendar date is the one thing a run may not repeat: two runs can straddle midnight.
    auto battleState = [](const RunResult& r) {
        auto states = r.States();
        // Without a state line the raw output is returned, so back() is not called on an empty
        // list and the mismatch shows what the game printed.
        if (states.empty()) return std::string("no STATE line:\n") + r.output;
        auto& s = states.back();
        if (s.contains("saved") && s["saved"].is_object()) s["saved"].erase("date"), s["saved"].erase("firtDate");
        return s.dump();
    };
    EXPECT_EQ(battleState(a), battleState(b));
}
}  // namespace

namespace {
TEST(HeadlessRun, ContactSheetsShowEveryPicture) {
    fs::path dir = fs::temp_directory_path() / ("verdant-sheet-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    RunResult r = RunGame("--contact-sheet " + (dir / "sheet.png").string());
    ASSERT_EQ(r.code, 0) << r.output;
    int pages = 0;
    // The comparison adds 1 for each .png and 0 for anything else. The name given is only a base:
    // pages are numbered, as in sheet_1.png.
    for (auto& e : fs::directory_iterator(dir)) pages += e.path().extension() == ".png";
    EXPECT_GT(pages, 5);
    EXPECT_GT(DistinctColours((dir / "sheet_1.png").string()), 40);
    fs::remove_all(dir);
}
}  // namespace
