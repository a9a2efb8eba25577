/*
 * Runs a text script of commands against the game, and turns its state into JSON that the script
 * can print, test or wait on. Loading splits the text into numbered, cleaned lines; each call of
 * Next then works from the current line until a command needs game time, fails, or the lines run
 * out. The caller must run the ticks a step asks for before calling again, because queued input
 * and state waits take effect only through those ticks. Position, elapsed wait and a key still
 * held are kept in the script between calls. The helpers above it parse numbers and values
 * strictly, find scene nodes by path, and keep broken UTF-8 printable.
 */
#include "app/Automation.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "platform/GameInput.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "ui/UIManager.h"

namespace Automation {
namespace {
// Text of nothing but whitespace gives an empty string, which LoadText relies on to drop blank and
// comment-only lines.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b". That lets one splitter serve both scene
// paths and JSON pointers, which begin with a slash.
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
    // Each double quote flips the flag, with no regard for backslashes. In `expect /a == "#1" #
    // note` the first '#' is inside quotes and stays, and the text is cut at the second.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

// Deepest bracket nesting of a JSON text, counting only brackets outside strings.
int NestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string and the brackets behind it stay uncounted.
            if (c == '\\') ++i;
            else if (c == '"') quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            // The depth is raised before it is compared, so "[1]" has depth 1 and
            // `[[1],{"a":[2]}]` has depth 3.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Length of the valid UTF-8 sequence at s[i], or 0 if there is none.
size_t Utf8Length(const std::string& s, size_t i) {
    // Reading past the end yields 0, which is no continuation byte, so a sequence cut off by the
    // end of the text counts as invalid without a separate length check.
    auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    unsigned c = byte(i);
    auto cont = [&](size_t k) { return (byte(k) & 0xC0u) == 0x80u; };
    if (c < 0x80) return 1;
    // Lead bytes 0xC0 and 0xC1 could only start overlong forms of ASCII, so the two-byte range
    // begins at 0xC2.
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        unsigned c1 = byte(i + 1);
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F)) return 0;  // overlong, surrogate
        return cont(i + 1) && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        unsigned c1 = byte(i + 1);
        // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would
        // pass U+10FFFF, the last code point.
        if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F)) return 0;
        return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

// Invalid bytes travel through dump() as code points U+10FF00 + byte (the last private-use
// block), which the text then turns into \xHH.
constexpr char32_t kByteMark = 0x10FF00;

// Valid sequences are copied whole and each invalid byte becomes one four-byte mark, after which
// the scan resumes at the very next byte. A lone 0x80 becomes U+10FF80, written as F4 8F BE 80.
// The result is always valid UTF-8, so dump() accepts it.
std::string MarkInvalidBytes(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (size_t n = Utf8Length(text, i)) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        char32_t cp = kByteMark + static_cast<unsigned char>(text[i++]);
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

// Rebuilds the value with its strings marked at every level. Object keys are marked as well, since
// dump() would throw on an invalid key just as on an invalid value. Numbers, booleans and null are
// returned unchanged.
Json MarkStrings(const Json& j) {
    if (j.is_string()) return MarkInvalidBytes(j.get_ref<const std::string&>());
    if (j.is_array()) {
        Json out = Json::array();
        for (auto& e : j) out.push_back(MarkStrings(e));
        return out;
    }
    if (j.is_object()) {
        Json out = Json::object();
        for (auto& [k, v] : j.items()) out[MarkInvalidBytes(k)] = MarkStrings(v);
        return out;
    }
    return j;
}

// The reverse step of MarkInvalidBytes, run on finished text: U+10FF80 comes out as the four
// characters \x80. It has to follow dump(), which would otherwise double the backslash.
std::string UnmarkBytes(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // Marks lie in the last block of Unicode, so they start with 0xF4; other bytes are copied
        // one at a time without being decoded.
        if (i + 3 < text.size() && static_cast<unsigned char>(text[i]) == 0xF4 && Utf8Length(text, i) == 4) {
            char32_t cp = char32_t(text[i] & 0x07) << 18 | char32_t(text[i + 1] & 0x3F) << 12 |
                          char32_t(text[i + 2] & 0x3F) << 6 | char32_t(text[i + 3] & 0x3F);
            if (cp >= kByteMark) {
                unsigned b = unsigned(cp - kByteMark);
                out += "\\x";
                out += hex[b >> 4];
                out += hex[b & 15];
                i += 4;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}
}  // namespace

std::string EscapeInvalidUtf8(const std::string& text) { return UnmarkBytes(MarkInvalidBytes(text)); }

// The plain dump is tried first, so the marked copy of the whole value is built only when a string
// in it is not valid UTF-8.
std::string Dump(const Json& value) {
    try {
        return value.dump();
    } catch (const Json::exception&) {
        // Only invalid UTF-8 makes dump throw.
        return UnmarkBytes(MarkStrings(value).dump());
    }
}

// Accepts the text only if all of it is one number within lo and hi, both included. "5s", " 5" and
// "+5" are refused, as from_chars takes no leading space or plus sign and must stop at the very
// end. It does accept "inf" and "nan", hence the finite check.
std::optional<double> ParseNumber(const std::string& text, double lo, double hi) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, v);
    if (text.empty() || error != std::errc() || ptr != end || !std::isfinite(v) || v < lo || v > hi) return std::nullopt;
    return v;
}

// Same strictness for integers: "3.5" stops at the point and is refused, and a number too large
// for 64 bits is reported by from_chars as an error.
std::optional<int64_t> ParseWhole(const std::string& text, int64_t lo, int64_t hi) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, v);
    if (text.empty() || error != std::errc() || ptr != end || v < lo || v > hi) return std::nullopt;
    return v;
}

// Every field's function is called anew, so the result is a snapshot of this moment and does not
// follow the game afterwards.
Json State() {
    Json s = Json::object();
    for (auto& [name, p] : StateFields()) s[name] = p();
    return s;
}

namespace {
/// The state with only the top-level field a pointer starts in: cheap enough for every frame.
Json StateFor(const std::string& pointer) {
    // A pointer such as "/a/b" calls only the function of field "a". An unknown or empty first
    // part leaves the object empty, and looking the pointer up in it then throws, which wait-until
    // takes as not holding yet.
    auto parts = SplitPath(pointer);
    Json s = Json::object();
    for (auto& [name, p] : StateFields())
        if (!parts.empty() && name == parts[0]) s[name] = p();
    return s;
}
}  // namespace

// Tries the scene's own lookup first, then takes the first part as a panel name, then as a node
// anywhere below the root. Null means that some part was not found.
SceneObject* FindByPath(const std::string& path) {
    if (SceneObject* direct = Scene::Find(path)) return direct;
    auto parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    SceneObject* cur = UIManager::panelList.count(parts[0]) ? UIManager::panelList[parts[0]].get() : nullptr;
    if (!cur) cur = Scene::Root().FindDeep(parts[0]);
    for (size_t i = 1; cur && i < parts.size(); ++i) {
        // A direct child wins over a deeper node of the same name; the deep search lets a path
        // leave out the levels between.
        SceneObject* next = cur->Find(parts[i]);
        cur = next ? next : cur->FindDeep(parts[i]);
    }
    return cur;
}

Json ParseValue(const std::string& text) {
    // Deep values would exhaust the stack when compared or printed; past the limit it is text.
    if (NestingDepth(text) > kMaxValueDepth) return text;
    // Parsing runs with exceptions off, and what is not JSON becomes a string. So 5 is a number,
    // "5" in quotes is text, and a bare word needs no quotes.
    auto j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return text;
    return j;
}

// A false result has two meanings: with error untouched the condition simply does not hold, with
// error set the operands or operator make no sense. The wait-until command depends on this to fail
// at once instead of waiting. A null error is allowed.
bool Compare(const Json& lhs, const std::string& op, const Json& rhs, std::string* error) {
    // Two numbers are equal by value, whatever JSON number type each has, so 3 equals 3.0.
    if (op == "==") return lhs == rhs || (lhs.is_number() && rhs.is_number() && lhs.get<double>() == rhs.get<double>());
    if (op == "!=") return !Compare(lhs, "==", rhs, error);
    if (op == "contains") {
        // On an array this looks for an equal element, on text for a substring, and on an object
        // for a key, not a value.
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

// Failures here fill only the caller's error, while a bad line found by LoadText also sets the
// script's own error. App::Main picks its exit code by that difference, so keep the two apart.
bool Script::Load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& m) {
        if (error) *error = m;
        return false;
    };
    std::string text;
    auto readAll = [&](std::istream& in) {
        char buffer[65536];
        // The last read usually comes up short and sets the stream's fail state, yet gcount still
        // tells how many bytes arrived. Without that second test the tail of the script would be
        // lost.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            text.append(buffer, size_t(in.gcount()));
            // Checked after each chunk, so endless standard input is given up at most one buffer
            // past the limit.
            if (text.size() > kMaxScriptBytes) return false;
        }
        return true;
    };
    bool fits;
    if (path == "-") {
        fits = readAll(std::cin);
    } else {
        // A folder opens as an empty stream and would run as an empty script.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return fail("the script " + path + " is not a file");
        std::ifstream in(path, std::ios::binary);
        if (!in) return fail("cannot read script " + path);
        fits = readAll(in);
    }
    if (!fits) return fail("the script " + path + " is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
    return LoadText(text, error);
}

bool Script::LoadText(const std::string& text, std::string* error) {
    lines_.clear();
    pc_ = 0;
    error_.clear();
    // Editors may start a UTF-8 file with a byte-order mark; it is not part of the first command.
    size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    int n = 0;
    while (start < text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        std::string line = text.substr(start, stop - start);
        start = stop + 1;
        // Blank and comment lines are counted too, so the numbers in error messages match what an
        // editor shows.
        ++n;
        // Must come before the control-byte check, which would otherwise reject every line of a
        // file with Windows line endings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The bytes are read as unsigned, so those of UTF-8 text at 0x80 and above pass. The check
        // precedes comment removal, so a control byte inside a comment fails the script as well.
        for (unsigned char c : line) {
            if ((c < 0x20 && c != '\t') || c == 0x7F) {
                static const char* hex = "0123456789abcdef";
                error_ = "script line " + std::to_string(n) + ": control byte 0x" + hex[c >> 4] + hex[c & 15] +
                         " in the line";
                if (error) *error = error_;
                // A refused script keeps none of its lines, so the part before the bad line cannot
                // be run.
                lines_.clear();
                return false;
            }
        }
        line = StripComment(line);
        line = Trim(line);
        if (!line.empty()) lines_.emplace_back(n, line);
    }
    return true;
}

// Takes the line number from the current position, so it must be called before pc_ moves on. The
// message may quote raw script bytes, which are escaped to keep the output valid UTF-8.
bool Script::Fail(const std::string& message) {
    int n = pc_ < lines_.size() ? lines_[pc_].first : 0;
    error_ = "script line " + std::to_string(n) + ": " + EscapeInvalidUtf8(message);
    return false;
}

Step Script::Next(Host& host) {
    // The key pressed by the previous call is released here, after the tick that call asked for,
    // so the press and the release fall in different ticks.
    if (pendingKeyUp_) {
        InputEvent e;
        e.type = InputEvent::Type::KeyUp;
        e.key = *pendingKeyUp_;
        host.queueInput(e);
        pendingKeyUp_.reset();
    }
    // Commands that need no game time continue the loop and run back to back within one call. The
    // others move pc_ on first and then return the ticks to run.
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
            auto s = ParseNumber(rest, 0, kMaxWaitSeconds);
            if (!s) return fail("wait needs seconds from 0 to " + std::to_string(int64_t(kMaxWaitSeconds)) + ", got \"" + rest + "\"");
            ++pc_;
            // Rounds to the nearest tick: with ticks of 0.25 s, "wait 0.6" is 2.4 and becomes 2. A
            // wait that rounds to 0 goes straight on to the next line.
            int64_t ticks = int64_t(std::llround(*s / host.tickSeconds));
            if (ticks > 0) return {Step::Kind::RunTicks, ticks};
            continue;
        }
        if (cmd == "frames") {
            auto n = ParseWhole(rest, 0, kMaxFrames);
            if (!n) return fail("frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", got \"" + rest + "\"");
            ++pc_;
            if (*n > 0) return {Step::Kind::RunTicks, *n};
            continue;
        }
        if (cmd == "click") {
            SceneObject* node = FindByPath(rest);
            if (!node) return fail("click: no node at " + rest);
            // This is also false when the node itself is on but a parent is off, so a button on a
            // hidden screen cannot be clicked.
            if (!node->activeInHierarchy()) return fail("click: node " + rest + " is not active");
            if (auto* b = node->GetComponent<Button>()) {
                if (!b->interactable) return fail("click: button " + rest + " is not interactable");
                ++pc_;
                // A click calls the button directly and leaves no input event for the journal to
                // record, so the script line itself is reported, before its effects begin.
                // Playback leaves onAction unset, hence the test.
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
            std::istringstream args(rest);
            std::string xs, ys, extra;
            // The third word is read only to be refused: "touch 10 20 30" fails instead of
            // dropping the 30. A missing number leaves an empty string, which ParseNumber rejects.
            args >> xs >> ys >> extra;
            auto x = ParseNumber(xs, -kMaxPointer, kMaxPointer), y = ParseNumber(ys, -kMaxPointer, kMaxPointer);
            if (!x || !y || !extra.empty()) return fail(cmd + " needs X Y, two numbers within ±" + std::to_string(int(kMaxPointer)));
            InputEvent e;
            e.type = cmd == "touch" ? InputEvent::Type::PointerDown : InputEvent::Type::PointerMove;
            e.position = {float(*x), float(*y)};
            host.queueInput(e);
            ++pc_;
            // One tick per pointer event lets the game act on it before the next line runs.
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
            // Only the press is queued now; the next call of Next queues the release.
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
            // The flush of std::endl matters to a program reading the output through a pipe while
            // the game is still running.
            std::cout << "STATE " << Dump(State()) << std::endl;
            ++pc_;
            continue;
        }
        if (cmd == "expect") {
            std::istringstream args(rest);
            std::string pointer, op;
            if (!(args >> pointer >> op)) return fail("expect needs POINTER OP VALUE");
            // The value is everything after the operator, inner spaces included. The search starts
            // past the pointer, so operator characters inside it are not matched: in "/a/b == 3"
            // it starts at 4, finds "==" at 5 and leaves "3".
            std::string valueText = Trim(rest.substr(rest.find(op, pointer.size()) + op.size()));
            Json state = State(), lhs;
            try {
                // Tested once, against the state as it is now. Unlike in wait-until, a missing
                // value is a failure here.
                lhs = state.at(Json::json_pointer(pointer));
            } catch (const std::exception&) {
                return fail("expect: nothing at " + pointer + " in the state");
            }
            Json rhs = ParseValue(valueText);
            std::string error;
            if (!Compare(lhs, op, rhs, &error))
                return fail("expect " + pointer + " " + op + " " + Dump(rhs) + " failed: got " + Dump(lhs) +
                            (error.empty() ? "" : " (" + error + ")"));
            ++pc_;
            continue;
        }
        if (cmd == "wait-until") {
            // wait-until POINTER OP VALUE [within S]: frames pass until the state holds, or S
            // seconds have passed on this line (then the script goes on; an expect can follow).
            std::string cond = rest, within;
            // The last " within " is the one that splits, so a value may hold the word itself if a
            // real limit follows. The 8 below is the length of that text with both spaces.
            if (size_t at = rest.rfind(" within "); at != std::string::npos) {
                cond = Trim(rest.substr(0, at));
                within = Trim(rest.substr(at + 8));
            }
            std::istringstream args(cond);
            std::string pointer, op;
            // Without "within" it waits as long as the longest wait may: no script line waits forever.
            double cap = kMaxWaitSeconds;
            if (!(args >> pointer >> op)) return fail("wait-until needs POINTER OP VALUE [within S]");
            if (!within.empty()) {
                auto s = ParseNumber(within, 0, kMaxWaitSeconds);
                if (!s) return fail("wait-until: within needs seconds");
                cap = *s;
            }
            Json rhs = ParseValue(Trim(cond.substr(cond.find(op, pointer.size()) + op.size())));
            // A value not there yet (no battle so far) is one that does not hold yet.
            bool holds = false;
            try {
                Json lhs = StateFor(pointer).at(Json::json_pointer(pointer));
                std::string error;
                holds = Compare(lhs, op, rhs, &error);
                // A comparison that makes no sense will not come right by waiting, so it ends the
                // script instead of using up the time limit.
                if (!error.empty()) return fail("wait-until " + pointer + " " + op + ": " + error);
            } catch (const std::exception&) {
            }
            // Each call tests once and asks for one tick with pc_ left in place, so the count must
            // outlive the call. With ticks of 0.25 s, "within 1" goes on at the fifth test, after
            // four ticks; "within 0" tests once. The reset gives the next wait-until its full
            // time.
            if (holds || double(waitedTicks_) * host.tickSeconds >= cap) {
                waitedTicks_ = 0;
                ++pc_;
                continue;
            }
            ++waitedTicks_;
            return {Step::Kind::RunTicks, 1};
        }
        if (cmd == "expect-log") {
            if (!Log::HistoryContains(rest)) return fail("expect-log: no log line contains \"" + rest + "\"");
            ++pc_;
            continue;
        }
        // Looked up last, so a registered command cannot replace a built-in one of the same name.
        // As with clicks, the line is reported before it runs, even if the command then fails.
        if (const Command* command = FindCommand(cmd)) {
            std::string error;
            if (host.onAction) host.onAction(line);
            if (!(*command)(rest, &error)) return fail(cmd + ": " + error);
            ++pc_;
            continue;
        }
        return fail("unknown command " + cmd);
    }
    return {Step::Kind::Finished, 0};
}
}  // namespace Automation
