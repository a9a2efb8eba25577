/*
 * Turns the program's arguments into an AppOptions value and supplies the help text and the
 * default places for saved data and the asset archive. ParseOptions walks the arguments once from
 * left to right; its helpers take an option's value, check it and store it in the result. The
 * first bad argument ends the walk with a message and no options at all, so a caller never gets a
 * half-filled set. Apart from the message handed back through the error pointer, nothing outside
 * the result is changed.
 */
#include "app/App.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "app/Automation.h"
#include "core/RunModes.h"

namespace fs = std::filesystem;

namespace App {
namespace {
// Whole numbers and seeds are plain decimal digits; from_chars refuses signs, spaces and overflow.
bool ParseInt(const std::string& s, int64_t& out) {
    // The full 64-bit range is allowed here because each option checks its own narrower limits
    // afterwards. On failure `out` is left untouched, so a caller must test the result before
    // reading it.
    auto v = Automation::ParseWhole(s, INT64_MIN, INT64_MAX);
    if (v) out = *v;
    return v.has_value();
}

// Seeds use the whole unsigned 64-bit range, half of which ParseInt's signed result could not
// hold.
bool ParseSeed(const std::string& s, uint64_t& out) {
    const char* end = s.data() + s.size();
    auto [ptr, error] = std::from_chars(s.data(), end, out);
    // from_chars stops quietly at the first character it cannot use, so "12x" would pass as 12
    // without the test that it reached the end.
    return !s.empty() && error == std::errc() && ptr == end;
}

// On Linux the link /proc/self/exe names the running binary, whatever folder it was started from.
// Where the link cannot be read, the working directory stands in for the binary's folder.
std::string ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}
}  // namespace

// The ranges and choices in this text are written out by hand; a change to a check in ParseOptions
// needs the same change here.
std::string Usage() {
    return "usage: verdant [options]\n"
           "  --headless            no window and no sound device; fixed frame time\n"
           "  --fps N               ticks per second of game time (default 60)\n"
           "  --data-dir DIR        where saved progress lives (default $XDG_DATA_HOME/verdant)\n"
           "  --assets FILE         the asset archive (default StreamingAssets/gameasset beside the binary)\n"
           "  --seed N              seed of the game's random source (default: from the clock)\n"
           "  --script FILE|-       run automation commands from FILE or standard input\n"
           "  --seconds S           stop after S seconds of game-loop time\n"
           "  --frames N            stop after N frames\n"
           "  --screenshot FILE     write a PNG of the final frame\n"
           "  --log FILE            also write the log to FILE\n"
           "  --validate-assets     check every content document of the archive and exit\n"
           "  --contact-sheet FILE  render every sprite and animation into labelled PNG sheets\n"
           "  --ads off|simulated|fail  rewarded videos: none (rewards at once), an overlay, or failing\n"
           "  --lang zh|en          show Chinese or English whatever the device says\n"
           "  --store               offer the store extras (game-centre visit, more games, privacy policy)\n"
           "  --bot [random|smart|idle]  a built-in player steers and chooses (random by default)\n"
           "  --replay FILE         plays a recorded run back (keys 1, 2, 4: speed; Space: pause); saves nothing\n"
           "  --mode NAME           runs started are normal, short, endless or daily\n"
           "  --tier N              runs started play difficulty tier N (0 to 10; it must be open)\n"
           "  --check-layout        check every screen's labels in both languages at 540x960 and 1080x1920\n"
           "  --verbose             print debug log lines too\n"
           "  --help                this text\n";
}

// A variable that is set but empty counts as unset; otherwise the path would begin at the file
// system's root, as "/verdant". With neither variable the data goes to a folder under the working
// directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/verdant";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/verdant";
    return ".verdant";
}

std::string DefaultArchivePath() { return ExecutableDir() + "/StreamingAssets/gameasset"; }

// When an option is given twice, the later value replaces the earlier one. --help does not end the
// walk, so a bad option after it still fails.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    AppOptions o;
    auto fail = [&](const std::string& m) -> std::optional<AppOptions> {
        if (error) *error = m;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i], value;
        bool inlineValue = false;
        // Splits "--fps=30" into "--fps" and "30". The cut is at the first equals sign, so a value
        // may hold more of them: "--log=a=b" gives "a=b". Words without the two leading dashes are
        // not split.
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = a.substr(eq + 1);
            a = a.substr(0, eq);
            inlineValue = true;
        }
        // Fetches the current option's value, either the inline one or the next argument. In the
        // second case it moves `i` on, so that the loop does not read the value as an option; call
        // it at most once per option.
        auto take = [&](std::string& out) {
            if (inlineValue) {
                out = value;
                return !out.empty();
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return !out.empty();  // an empty folder or file name is never what was meant
        };
        std::string v;
        // `n` and `seed` start without a value. The checks below join their tests with ||, so that
        // these are read only after parsing has succeeded; keep that order.
        int64_t n;
        uint64_t seed;
        if (a == "--headless") o.headless = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--validate-assets") o.validateAssets = true;
        else if (a == "--check-layout") o.checkLayout = true;
        else if (a == "--layout-pass") {
            // A window size, then optionally the text size the pass reads at: "540x960@150".
            bool ok = take(o.layoutPass);
            // For "540x960@150" the size is "540x960" and the text is what follows the @, "150".
            // Without an @ the size is the whole value and the text becomes "100"; a trailing @
            // leaves the text empty, which is refused.
            std::string size = o.layoutPass.substr(0, o.layoutPass.find('@'));
            std::string text = size.size() < o.layoutPass.size() ? o.layoutPass.substr(size.size() + 1) : "100";
            if (!ok || (size != "540x960" && size != "1080x1920") || (text != "100" && text != "125" && text != "150"))
                return fail("--layout-pass needs 540x960 or 1080x1920, then optionally @125 or @150");
        }
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--store") o.store = true;
        else if (a == "--bot") {
            o.bot = true;
            // The skill is optional: a following option or a missing word keeps the random chooser.
            if (inlineValue) o.botSkill = value;
            else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.botSkill = args[++i];
            // Checked for both spellings. Since a following word without dashes is taken as the
            // skill, "--bot fast" fails here and not as an unknown option.
            if (o.botSkill != "random" && o.botSkill != "smart" && o.botSkill != "idle")
                return fail("--bot takes random, smart or idle");
        }
        else if (a == "--ads") {
            if (!take(o.ads) || (o.ads != "off" && o.ads != "simulated" && o.ads != "fail"))
                return fail("--ads needs off, simulated or fail");
        }
        else if (a == "--lang") {
            if (!take(o.lang) || (o.lang != "zh" && o.lang != "en")) return fail("--lang needs zh or en");
        }
        else if (a == "--fps") {
            if (!take(v) || !ParseInt(v, n) || n < 1 || n > 1000) return fail("--fps needs a number from 1 to 1000");
            o.fps = int(n);
        } else if (a == "--data-dir") {
            if (!take(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--assets") {
            if (!take(o.assets)) return fail("--assets needs a file");
        } else if (a == "--seed") {
            // Clamping a seed past 64 bits would give two seeds one run.
            if (!take(v) || !ParseSeed(v, seed)) return fail("--seed needs a whole number from 0 to 18446744073709551615");
            o.seed = seed;
        } else if (a == "--script") {
            if (!take(o.script)) return fail("--script needs a file or -");
        } else if (a == "--seconds") {
            // A missing value is passed on as empty text, so one check and one message cover both
            // a missing and a bad number.
            auto d = Automation::ParseNumber(take(v) ? v : "", 0, kMaxSeconds);
            if (!d) return fail("--seconds needs a number from 0 to " + std::to_string(int64_t(kMaxSeconds)));
            o.seconds = *d;
        } else if (a == "--frames") {
            if (!take(v) || !ParseInt(v, n) || n < 0 || n > kMaxFrames)
                return fail("--frames needs a whole number from 0 to " + std::to_string(kMaxFrames));
            o.frames = n;
        } else if (a == "--screenshot") {
            if (!take(o.screenshot)) return fail("--screenshot needs a file");
        } else if (a == "--log") {
            if (!take(o.log)) return fail("--log needs a file");
        } else if (a == "--replay") {
            if (!take(o.replay)) return fail("--replay needs a journal file");
        } else if (a == "--mode") {
            if (!take(o.mode) || !RunModes::IsMode(o.mode)) return fail("--mode needs normal, short, endless or daily");
        } else if (a == "--tier") {
            // The limit comes from RunModes but the message spells out 10, so the two must be
            // changed together.
            if (!take(v) || !ParseInt(v, n) || n < 0 || n > RunModes::kMaxTier) return fail("--tier needs a whole number from 0 to 10");
            o.tier = int(n);
        } else if (a == "--contact-sheet") {
            if (!take(o.contactSheet)) return fail("--contact-sheet needs a file");
        } else {
            // Shows the argument as it was typed, with any "=value" part that was cut from `a`. No
            // value has been taken on this path, so `i` still points at the option itself.
            return fail("unknown option " + args[i]);
        }
    }
    return o;
}
}  // namespace App
