#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/ScriptRegistry.h"
#include "platform/Input.h"

class SceneObject;

/// The automation driver: scripts that drive real frames (tests, benchmarks, the bot), and the
/// `state` record they read. Every subsystem adds its own fields with AddStateField.
namespace Automation {
Json State();

/// A node named by a script path: "StartUI/startBtn" (a screen name, then child names; a name
/// not directly below is searched for deeper), or a full scene path "MainCanvas/UI/…".
SceneObject* FindByPath(const std::string& path);

/// Compares state values as `expect` does. OP is one of == != < <= > >= contains.
bool Compare(const Json& lhs, const std::string& op, const Json& rhs, std::string* error);
/// A script value: JSON if it parses (true, 3, "text", [1]) and nests no deeper than
/// kMaxValueDepth, else the raw text.
Json ParseValue(const std::string& text);
constexpr int kMaxValueDepth = 64;

/// Limits of script numbers: a day of waiting is far past any test, and keeps tick counts exact.
constexpr double kMaxWaitSeconds = 86400;
constexpr int64_t kMaxFrames = 100'000'000;
constexpr double kMaxPointer = 100000;
constexpr size_t kMaxScriptBytes = size_t(16) << 20;

/// A finite decimal number in [lo, hi] making up all of `text`.
std::optional<double> ParseNumber(const std::string& text, double lo, double hi);
/// A whole decimal number in [lo, hi] making up all of `text`.
std::optional<int64_t> ParseWhole(const std::string& text, int64_t lo, int64_t hi);
/// JSON text that never throws: invalid UTF-8 in strings is shown as \xHH.
std::string Dump(const Json& value);
/// `text` with every byte that is not part of valid UTF-8 written as \xHH.
std::string EscapeInvalidUtf8(const std::string& text);

/// What the game loop must do for the script before it next asks.
struct Step {
    enum class Kind { Continue, RunTicks, Finished, Failed } kind = Kind::Continue;
    int64_t ticks = 0;
};

/// Hooks into the running game that the script needs.
struct Host {
    std::function<void(const InputEvent&)> queueInput;
    std::function<bool(const std::string& path)> screenshot;
    /// Told of each click and subsystem command just before it runs (the run journal keeps them).
    std::function<void(const std::string& line)> onAction;
    float tickSeconds = 1.0f / 60.0f;
};

class Script {
public:
    /// Reads the whole script (a regular file, or standard input for "-"). False with error on
    /// failure: not a file, unreadable, too large, or a line that LoadText refuses.
    bool Load(const std::string& path, std::string* error);
    /// Splits the text into commands (a leading byte-order mark skipped). False with a "script
    /// line N: …" error for a control byte in a line (NUL included; tabs and CRLF are fine).
    bool LoadText(const std::string& text, std::string* error = nullptr);
    /// Runs commands until one needs frames to pass, the script ends, or a command fails.
    Step Next(Host& host);
    bool Done() const { return pc_ >= lines_.size(); }
    const std::string& Error() const { return error_; }

private:
    bool Fail(const std::string& message);
    std::vector<std::pair<int, std::string>> lines_;  ///< line number, text
    size_t pc_ = 0;
    std::string error_;
    std::optional<Key> pendingKeyUp_;
    int64_t waitedTicks_ = 0;  ///< frames spent on the current wait-until line
};

}  // namespace Automation
