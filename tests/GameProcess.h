#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

/// One run of the real game binary, headless, with an optional script; what it printed.
struct GameProcess {
    int code = -1;
    std::string output;

    /// The JSON of every STATE line, in order.
    std::vector<nlohmann::json> States() const {
        std::vector<nlohmann::json> states;
        size_t at = 0;
        while ((at = output.find("STATE ", at)) != std::string::npos) {
            const size_t end = output.find('\n', at);
            states.push_back(nlohmann::json::parse(output.substr(at + 6, end - at - 6), nullptr, false));
            at = end;
        }
        return states;
    }

    /// A folder of its own under the temporary directory, for data and scripts.
    static std::filesystem::path TempDir(const std::string& tag) {
        static int counter = 0;
        auto dir = std::filesystem::temp_directory_path() /
                   ("verdant-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        return dir;
    }

    /// Runs `verdant --headless --data-dir DATA ARGS [--script S]`; DATA is dataDir or a fresh folder.
    static GameProcess Run(const std::string& args, const std::string& script = "", std::filesystem::path dataDir = {}) {
        auto dir = TempDir("run");
        if (dataDir.empty()) dataDir = dir / "data";
        std::string cmd = std::string(VERDANT_BINARY) + " --headless --data-dir " + dataDir.string() + " " + args;
        if (!script.empty()) {
            std::ofstream(dir / "script.txt") << script;
            cmd += " --script " + (dir / "script.txt").string();
        }
        cmd += " 2>&1";
        GameProcess r;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            std::array<char, 65536> buf;
            while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
            const int status = pclose(p);
            r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::filesystem::remove_all(dir);
        return r;
    }
};
