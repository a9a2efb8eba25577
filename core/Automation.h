#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.h"

class SceneObject;

/// The automation driver: scripts that drive real frames (tests, benchmarks, the bot), and the
/// `state` record they read. Every subsystem adds its own fields with AddStateField.
namespace Automation {
/// State values keep the order they were added in (the saved record keeps its stored order).
using Json = nlohmann::ordered_json;
using Provider = std::function<Json()>;
/// Adds (or replaces) a top-level field of the state record.
void AddStateField(const std::string& name, Provider provider);
Json State();

/// A node named by a script path: "StartUI/startBtn" (a screen name, then child names; a name
/// not directly below is searched for deeper), or a full scene path "MainCanvas/UI/…".
SceneObject* FindByPath(const std::string& path);

/// Compares state values as `expect` does. OP is one of == != < <= > >= contains.
bool Compare(const Json& lhs, const std::string& op, const Json& rhs, std::string* error);
/// A script value: JSON if it parses (true, 3, "text", [1]), else the raw text.
Json ParseValue(const std::string& text);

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
    /// Reads the whole script (a file, or standard input for "-"). False with error on failure.
    bool Load(const std::string& path, std::string* error);
    void LoadText(const std::string& text);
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
};

/// A script command of a subsystem ("video complete"): runs between frames; returns false with
/// error set to fail the script.
using Command = std::function<bool(const std::string& args, std::string* error)>;
void AddCommand(const std::string& name, Command command);

void Reset();
}  // namespace Automation
