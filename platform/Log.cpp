/*
 * Sends a log line to as many as three places: an in-memory history, standard error and an
 * optional file. The four level functions all go through Write, which reads the file handle and
 * two flags held as globals here. The quiet and verbose flags affect standard error alone.
 */
#include "platform/Log.h"

#include <cstdio>

namespace Log {
namespace {
FILE* g_file = nullptr;
bool g_verbose = false;
bool g_quiet = false;
std::vector<Line> g_history;

const char* Tag(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "";
}
}  // namespace

void Write(Level level, std::string_view text) {
    // Stored ahead of the flag test, so a line hidden from stderr can still be found. Going past
    // 200000 entries drops the oldest 100000, leaving 100001.
    g_history.push_back({level, std::string(text)});
    // A long headless run logs a lot; keep the history bounded.
    if (g_history.size() > 200000) g_history.erase(g_history.begin(), g_history.begin() + 100000);
    if (!g_quiet && (level != Level::Debug || g_verbose))
        std::fprintf(stderr, "[%s] %.*s\n", Tag(level), int(text.size()), text.data());
    if (g_file) {
        std::fprintf(g_file, "[%s] %.*s\n", Tag(level), int(text.size()), text.data());
        // Flushed per line so the file is current even if the process dies abruptly.
        std::fflush(g_file);
    }
}

void Debug(std::string_view text) { Write(Level::Debug, text); }
void Info(std::string_view text) { Write(Level::Info, text); }
void Warning(std::string_view text) { Write(Level::Warning, text); }
void Error(std::string_view text) { Write(Level::Error, text); }

bool OpenFile(const std::string& path) {
    CloseFile();
    g_file = std::fopen(path.c_str(), "a");
    return g_file != nullptr;
}

void CloseFile() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void SetVerbose(bool verbose) { g_verbose = verbose; }
void SetQuiet(bool quiet) { g_quiet = quiet; }

// The reference is to the live vector: a later Write can move or erase its lines.
const std::vector<Line>& History() { return g_history; }

bool HistoryContains(std::string_view fragment) {
    for (const auto& line : g_history)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void ClearHistory() { g_history.clear(); }
}  // namespace Log
