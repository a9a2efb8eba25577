#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "GameProcess.h"
#include "app/App.h"
#include "platform/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The exit status of pid, or nullopt if it is still running after `limit`.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

pid_t Spawn(const std::vector<std::string>& args, const fs::path& out) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string binary = VERDANT_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        FILE* f = std::freopen(out.c_str(), "w", stdout);
        if (f) dup2(fileno(stdout), STDERR_FILENO);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

int StoredKills(const fs::path& dataDir) {
    auto store = KeyValueStore::Open(dataDir.string());
    if (!store) return -1;
    auto j = nlohmann::json::parse(store->Get("GameData").value_or(""), nullptr, false);
    return j.is_object() ? j.value("s_killEnemyCount", -1) : -1;
}
}  // namespace

// A battle whose kills are only in memory: leaving on a signal must store them, in every mode.
TEST(Signals, EachStopSignalSavesAndExitsZeroWithinAFrame) {
    struct Case {
        int signal;
        const char* name;
        bool window;
    };
    const Case cases[] = {{SIGTERM, "SIGTERM", false}, {SIGINT, "SIGINT", false}, {SIGHUP, "SIGHUP", false},
                          {SIGTERM, "SIGTERM", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.window ? " window" : " headless"));
        fs::path dir = GameProcess::TempDir("signal");
        std::vector<std::string> args = {"--data-dir", (dir / "data").string(), "--bot", "--seed", "3",
                                         "--seconds", "100000", "--log", (dir / "log.txt").string()};
        if (!c.window) args.insert(args.begin(), "--headless");
        // A window run on the dummy video driver: the same loop a player's window runs.
        if (c.window) setenv("SDL_VIDEODRIVER", "dummy", 1), setenv("SDL_AUDIODRIVER", "dummy", 1);
        pid_t pid = Spawn(args, dir / "out.txt");
        ASSERT_GT(pid, 0);
        // Headless runs far faster than real time: three seconds are minutes of battle, even in a
        // sanitizer build on a busy machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(c.window ? 1500 : 3000));
        kill(pid, c.signal);
        auto status = WaitFor(pid, std::chrono::seconds(10));
        if (!status) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            FAIL() << "still running 10 s after " << c.name;
        }
        std::string out = ReadAll(dir / "out.txt");
        ASSERT_TRUE(WIFEXITED(*status)) << out;
        EXPECT_EQ(WEXITSTATUS(*status), 0) << out;
        EXPECT_NE(ReadAll(dir / "log.txt").find(std::string("stopping on ") + c.name), std::string::npos)
            << "the log file was flushed";
        // A window runs in real time and has not reached a kill yet; the record is still there.
        if (c.window) {
            EXPECT_GE(StoredKills(dir / "data"), 0) << out;
        }
        else EXPECT_GT(StoredKills(dir / "data"), 0) << "the battle's kills were saved on the way out\n" << out;
        fs::remove_all(dir);
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
}

// The host's overlays hold scene handles: leaving while a simulated video shows must take them
// down before the scene goes (the sanitizer build sees a use after free otherwise).
TEST(Shutdown, LeavingDuringASimulatedVideoEndsCleanly) {
    GameProcess r = GameProcess::Run("--ads simulated --seed 5", "wait 2.5\n"
                                                                 "video request\n"
                                                                 "wait 0.5\n"
                                                                 "expect /host/pendingVideo == true\n");
    EXPECT_EQ(r.code, 0) << r.output;
}

// Whoever sends a second signal will not wait for the save: the process goes at once.
TEST(Signals, ASecondSignalExitsAtOnce) {
    pid_t pid = fork();
    if (pid == 0) {
        App::InstallStopSignals();
        raise(SIGINT);
        if (!App::StopRequested()) _exit(1);
        raise(SIGTERM);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

// A window that loses focus, is minimised or goes to the background pauses the running battle,
// through the same pause button a tap presses; the battle resumes from the pause screen.
TEST(WindowFocus, LosingTheWindowPausesTheBattle) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::path dir = GameProcess::TempDir("focus");
    std::ofstream script(dir / "script.txt");
    script << "wait 1.8\nclick StartUI/startBtn\nwait 2.3\n";
    for (const char* kind : {"focus-lost", "minimized", "background"})
        // A loaded machine runs several ticks before the window's queue is read again.
        script << "expect /IsPause == false\nsystem-event " << kind << "\n"
               << "wait-until /screens contains \"PauseUI\" within 2\nexpect /screens contains \"PauseUI\"\n"
               << "expect /IsPause == true\nwait 0.4\n"
               << "click PauseUI/actNode/panel/continueBtn\nwait 0.4\n";
    script.close();
    pid_t pid = Spawn({"--data-dir", (dir / "data").string(), "--seed", "3", "--script", (dir / "script.txt").string()},
                      dir / "out.txt");
    ASSERT_GT(pid, 0);
    auto status = WaitFor(pid, std::chrono::seconds(30));
    if (!status) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        FAIL() << "still running";
    }
    const std::string out = ReadAll(dir / "out.txt");
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << out;
    fs::remove_all(dir);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
}
