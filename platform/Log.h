#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The platform log: debug, warning and error lines to standard error, an optional file,
/// and an in-memory history that the automation driver searches (expect-log).
namespace Log {
enum class Level { Debug, Info, Warning, Error };

void Debug(std::string_view text);
/// Always printed: facts a reader of the log needs (the random seed, files written).
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(Level level, std::string_view text);

/// Also append every line to this file (opened in append mode). False if it cannot be opened.
bool OpenFile(const std::string& path);
void CloseFile();
/// Debug lines go to stderr only when verbose; they always reach the file and the history.
void SetVerbose(bool verbose);
/// Suppress stderr entirely (tests that provoke errors on purpose).
void SetQuiet(bool quiet);

struct Line {
    Level level;
    std::string text;
};
/// Every line since start-up (or the last ClearHistory), oldest first.
const std::vector<Line>& History();
bool HistoryContains(std::string_view fragment);
void ClearHistory();
}  // namespace Log
