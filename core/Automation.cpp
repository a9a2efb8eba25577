/*
 * Plays text scripts against the running game. LoadText cuts the text into numbered lines, and
 * Next executes them in turn until a line needs frames to pass; the caller then runs the returned
 * ticks and calls Next again. Clicks act on scene nodes directly, while touches and keys go
 * through the host's input queue. State fields and extra commands come from two process-wide
 * registries, so subsystems must register before a script uses their names.
 */
#include "core/Automation.h"

#include "platform/GameInput.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "ui/UIManager.h"

namespace Automation {
namespace {
// Built on first use, so registration works even during static initialisation. A vector rather
// than a map keeps the fields in the order they were added.
std::vector<std::pair<std::string, Provider>>& Providers() {
    static std::vector<std::pair<std::string, Provider>> p;
    return p;
}

std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> c;
    return c;
}

// Strips \r too, which takes care of CRLF scripts. The npos test is needed because substr would
// throw on an all-blank text.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// '#' starts a comment unless it stands inside a quoted value.
std::string StripComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

bool ParseFloat(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The number must use up the whole text, so "1.5s" is refused. Empty text needs its own test
    // because strtod then stops at the terminator as well.
    return end && *end == '\0' && !s.empty();
}
}  // namespace

void AddCommand(const std::string& name, Command command) { Commands()[name] = std::move(command); }

void AddStateField(const std::string& name, Provider provider) {
    for (auto& [n, p] : Providers())
        if (n == name) {
            p = std::move(provider);
            return;
        }
    Providers().emplace_back(name, std::move(provider));
}

Json State() {
    Json s = Json::object();
    for (auto& [name, p] : Providers()) s[name] = p();
    return s;
}

SceneObject* FindByPath(const std::string& path) {
    if (SceneObject* direct = Scene::Find(path)) return direct;
    auto parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    // Screens come first, then a deep search from the scene root. count guards the [] lookup,
    // which would otherwise insert an empty entry for an unknown name.
    SceneObject* cur = UIManager::panelList.count(parts[0]) ? UIManager::panelList[parts[0]].get() : nullptr;
    if (!cur) cur = Scene::Root().FindDeep(parts[0]);
    for (size_t i = 1; cur && i < parts.size(); ++i) {
        SceneObject* next = cur->Find(parts[i]);
        cur = next ? next : cur->FindDeep(parts[i]);
    }
    return cur;
}

// Parsing runs without exceptions; text that is not JSON, such as an unquoted zh, becomes a JSON
// string.
Json ParseValue(const std::string& text) {
    auto j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return text;
    return j;
}

// Sets error only when the operator cannot be applied; a comparison that is merely false leaves it
// alone, which lets Next tell the two apart. Numbers compare by value, so 3 == 3.0 holds.
bool Compare(const Json& lhs, const std::string& op, const Json& rhs, std::string* error) {
    if (op == "==") return lhs == rhs || (lhs.is_number() && rhs.is_number() && lhs.get<double>() == rhs.get<double>());
    if (op == "!=") return !Compare(lhs, "==", rhs, error);
    if (op == "contains") {
        if (lhs.is_array()) {
            for (auto& e : lhs)
                if (Compare(e, "==", rhs, nullptr)) return true;
            return false;
        }
        if (lhs.is_string() && rhs.is_string()) return lhs.get<std::string>().find(rhs.get<std::string>()) != std::string::npos;
        if (lhs.is_object() && rhs.is_string()) return lhs.contains(rhs.get<std::string>());
        if (error) *error = "contains needs an array, object or text on the left";
        return false;
    }
    if (!lhs.is_number() || !rhs.is_number()) {
        if (error) *error = op + " needs numbers on both sides";
        return false;
    }
    double a = lhs.get<double>(), b = rhs.get<double>();
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    if (error) *error = "unknown operator " + op;
    return false;
}

bool Script::Load(const std::string& path, std::string* error) {
    std::stringstream text;
    if (path == "-") {
        text << std::cin.rdbuf();
    } else {
        std::ifstream in(path);
        if (!in) {
            if (error) *error = "cannot read script " + path;
            return false;
        }
        text << in.rdbuf();
    }
    LoadText(text.str());
    return true;
}

void Script::LoadText(const std::string& text) {
    lines_.clear();
    pc_ = 0;
    std::stringstream ss(text);
    std::string line;
    int n = 0;
    while (std::getline(ss, line)) {
        // Counts blank and comment lines too, so reported numbers match the script's own lines.
        ++n;
        line = StripComment(line);
        line = Trim(line);
        if (!line.empty()) lines_.emplace_back(n, line);
    }
}

// Reads the line number through pc_, so a command must fail before it advances pc_.
bool Script::Fail(const std::string& message) {
    int n = pc_ < lines_.size() ? lines_[pc_].first : 0;
    error_ = "script line " + std::to_string(n) + ": " + message;
    return false;
}

Step Script::Next(Host& host) {
    // Releases the key pressed by the previous call. Waiting until now lets the tick requested by
    // the key command run with the key down.
    if (pendingKeyUp_) {
        InputEvent e;
        e.type = InputEvent::Type::KeyUp;
        e.key = *pendingKeyUp_;
        host.queueInput(e);
        pendingKeyUp_.reset();
    }
    while (pc_ < lines_.size()) {
        const std::string& line = lines_[pc_].second;
        std::istringstream in(line);
        std::string cmd;
        in >> cmd;
        std::string rest = Trim(line.substr(cmd.size()));
        auto fail = [&](const std::string& m) {
            Fail(m);
            return Step{Step::Kind::Failed, 0};
        };
        if (cmd == "wait") {
            double s;
            if (!ParseFloat(rest, s) || s < 0) return fail("wait needs seconds");
            ++pc_;
            // Rounds to the nearest tick: at 1/60 s, wait 0.5 gives 30 ticks, while wait 0.001
            // gives 0 and the script goes on without a frame.
            int64_t ticks = int64_t(std::llround(s / host.tickSeconds));
            if (ticks > 0) return {Step::Kind::RunTicks, ticks};
            continue;
        }
        if (cmd == "frames") {
            double n;
            if (!ParseFloat(rest, n) || n < 0) return fail("frames needs a count");
            ++pc_;
            // The fraction is dropped: frames 2.7 runs 2.
            if (n > 0) return {Step::Kind::RunTicks, int64_t(n)};
            continue;
        }
        if (cmd == "click") {
            SceneObject* node = FindByPath(rest);
            if (!node) return fail("click: no node at " + rest);
            if (!node->activeInHierarchy()) return fail("click: node " + rest + " is not active");
            if (auto* b = node->GetComponent<Button>()) {
                if (!b->interactable) return fail("click: button " + rest + " is not interactable");
                // No check is left that could fail the line, so pc_ moves on first. onAction hears
                // of the click before its handler runs, and no frame passes before the next line.
                ++pc_;
                if (host.onAction) host.onAction(line);
                b->Click();
                continue;
            }
            if (auto* t = node->GetComponent<Toggle>()) {
                ++pc_;
                if (host.onAction) host.onAction(line);
                t->Click();
                continue;
            }
            return fail("click: node " + rest + " is not a button");
        }
        if (cmd == "touch" || cmd == "move") {
            float x, y;
            std::istringstream args(rest);
            if (!(args >> x >> y)) return fail(cmd + " needs X Y");
            InputEvent e;
            e.type = cmd == "touch" ? InputEvent::Type::PointerDown : InputEvent::Type::PointerMove;
            e.position = {x, y};
            host.queueInput(e);
            ++pc_;
            // One tick lets the game take the queued event before the next line runs.
            return {Step::Kind::RunTicks, 1};
        }
        if (cmd == "release") {
            InputEvent e;
            e.type = InputEvent::Type::PointerUp;
            e.position = GameInput::pointerPosition;  // where the finger is, so a tap presses what it touched
            host.queueInput(e);
            ++pc_;
            return {Step::Kind::RunTicks, 1};
        }
        if (cmd == "key") {
            Key k = KeyFromName(rest);
            if (k == Key::None) return fail("key: unknown key " + rest);
            InputEvent e;
            e.type = InputEvent::Type::KeyDown;
            e.key = k;
            host.queueInput(e);
            // The matching KeyUp is left to the next call, even if that call only finds the end of
            // the script.
            pendingKeyUp_ = k;
            ++pc_;
            return {Step::Kind::RunTicks, 1};
        }
        if (cmd == "screenshot") {
            if (rest.empty()) return fail("screenshot needs a file");
            if (!host.screenshot(rest)) return fail("screenshot: could not write " + rest);
            ++pc_;
            continue;
        }
        if (cmd == "state") {
            std::cout << "STATE " << State().dump() << std::endl;
            ++pc_;
            continue;
        }
        if (cmd == "expect") {
            std::istringstream args(rest);
            std::string pointer, op;
            if (!(args >> pointer >> op)) return fail("expect needs POINTER OP VALUE");
            // The search for op starts past the pointer, so an operator's text inside the pointer
            // is not taken for it. With "/run/hp >= 10" the pointer is 7 long, op is found at 8,
            // and the value text starts at 10, giving "10" after Trim.
            std::string valueText = Trim(rest.substr(rest.find(op, pointer.size()) + op.size()));
            Json state = State(), lhs;
            // A malformed pointer and an absent value both throw and share one message.
            try {
                lhs = state.at(Json::json_pointer(pointer));
            } catch (const std::exception&) {
                return fail("expect: nothing at " + pointer + " in the state");
            }
            Json rhs = ParseValue(valueText);
            std::string error;
            if (!Compare(lhs, op, rhs, &error))
                return fail("expect " + pointer + " " + op + " " + rhs.dump() + " failed: got " + lhs.dump() +
                            (error.empty() ? "" : " (" + error + ")"));
            ++pc_;
            continue;
        }
        if (cmd == "expect-log") {
            if (!Log::HistoryContains(rest)) return fail("expect-log: no log line contains \"" + rest + "\"");
            ++pc_;
            continue;
        }
        // Looked up last, so a registered name equal to a built-in one is never reached. onAction
        // is told first, even of a command that then fails.
        if (auto it = Commands().find(cmd); it != Commands().end()) {
            std::string error;
            if (host.onAction) host.onAction(line);
            if (!it->second(rest, &error)) return fail(cmd + ": " + error);
            ++pc_;
            continue;
        }
        return fail("unknown command " + cmd);
    }
    return {Step::Kind::Finished, 0};
}

// Clears the registries only; Script objects keep their lines and position.
void Reset() {
    Providers().clear();
    Commands().clear();
}
}  // namespace Automation
