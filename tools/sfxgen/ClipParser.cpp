/*
 * Turns the text of one clip description into a Clip. ParseClip splits each line into words and
 * hands them to the clip settings or to the voice, instrument or track block that is open; a block
 * is stored when its 'end' line comes. The helpers report bad input by throwing ParseError, which
 * ParseClip turns into the error text. Notes are placed in beats, with the track's length as the
 * running position. Validate runs after the last line, as it checks what needs the whole clip:
 * names, loop fit and size.
 */
#include "tools/sfxgen/ClipParser.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace sfxgen {

double DefaultPeakDb(Category category) {
    switch (category) {
        case Category::Ui: return -12.0;
        case Category::Pickup: return -12.0;
        case Category::Hit: return -6.0;
        case Category::Jingle: return -8.0;
        case Category::Music: return -9.0;
    }
    return -6.0;
}

namespace {

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Tokens = std::vector<std::string>;

[[noreturn]] void Fail(const std::string& why) { throw ParseError(why); }

// std::stod stops at the first character it cannot use, so "3x" would read as 3; comparing the
// used length with the token's size refuses it. It also reads "inf" and "nan", which isfinite
// turns away.
double Number(const std::string& token) {
    try {
        size_t used = 0;
        double value = std::stod(token, &used);
        if (used == token.size() && std::isfinite(value)) return value;
    } catch (const std::exception&) {
    }
    Fail("'" + token + "' is not a number");
}

// A description asks for memory and time in proportion to its numbers: past these limits it is
// a typo or an attack, never a sound of this game.
constexpr double kMaxSeconds = 60.0;
constexpr int kMaxRepeats = 64;
constexpr int kMaxEchoes = 32;
constexpr long kMaxEvents = 100000;
constexpr double kMaxEventSeconds = 3600.0;  // all sounds of a clip added up

// Checked before the cast: a double past int's range does not convert.
int Integer(const std::string& token, int lo = -1000000, int hi = 1000000) {
    double value = Number(token);
    if (value != std::floor(value)) Fail("'" + token + "' is not a whole number");
    if (value < lo || value > hi) Fail("'" + token + "' is not from " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(value);
}

// t[0] is the keyword, hence the minus one. t must not be empty, or the unsigned subtraction would
// wrap.
void Arity(const Tokens& t, size_t min, size_t max) {
    if (t.size() - 1 < min || t.size() - 1 > max) {
        Fail("'" + t[0] + "' takes " + (min == max ? std::to_string(min)
                                                   : std::to_string(min) + " to " + std::to_string(max)) +
             " values");
    }
}

double Positive(const std::string& token) {
    double v = Number(token);
    if (v <= 0.0) Fail("'" + token + "' must be above zero");
    return v;
}

double NonNegative(const std::string& token) {
    double v = Number(token);
    if (v < 0.0) Fail("'" + token + "' must not be negative");
    return v;
}

/// A gain in decibels: beyond these a float sample overflows to infinity and the mix to NaN.
double Decibels(const std::string& token) {
    double v = Number(token);
    if (v < -120.0 || v > 60.0) Fail("'" + token + "' dB is not from -120 to 60");
    return v;
}

/// A time in seconds, 0 to kMaxSeconds.
double Seconds(const std::string& token) {
    double v = NonNegative(token);
    if (v > kMaxSeconds) Fail("'" + token + "' seconds is longer than the 60 s a clip may last");
    return v;
}

/// "A [-> B [TIME]] [lin|exp]"
Sweep ParseSweep(const Tokens& t, bool exponentialByDefault) {
    // The words must be split by spaces. In "freq 800 -> 200 0.1 lin" the trailing "lin" comes off
    // first, which leaves four words: start, arrow, end and time.
    Sweep s;
    s.set = true;
    s.exponential = exponentialByDefault;
    std::vector<std::string> rest(t.begin() + 1, t.end());
    if (!rest.empty() && (rest.back() == "lin" || rest.back() == "exp")) {
        s.exponential = rest.back() == "exp";
        rest.pop_back();
    }
    if (rest.size() == 1) {
        s.from = s.to = Number(rest[0]);
    } else if ((rest.size() == 3 || rest.size() == 4) && rest[1] == "->") {
        s.from = Number(rest[0]);
        s.to = Number(rest[2]);
        if (rest.size() == 4) {
            // Zero is refused because SweepAt takes a time of 0 to mean that none was given.
            s.time = Positive(rest[3]);
            Seconds(rest[3]);
        }
    } else {
        Fail("'" + t[0] + "' expects VALUE or FROM -> TO [SECONDS] [lin|exp]");
    }
    // SweepAt raises to / from to a power, which needs both ends above zero. A single value is
    // checked too: "freq 0" fails, since freq is exponential by default, but "bend 0" passes as
    // linear.
    if (s.exponential && (s.from <= 0.0 || s.to <= 0.0)) Fail("an exp sweep needs values above zero");
    return s;
}

Wave ParseWave(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    Fail("unknown wave '" + name + "' (sine, square, triangle, saw, noise)");
}

// Writes straight into v, so a repeated key overrides the earlier line. Range checks may follow
// the assignment because a failure drops the whole clip.
void ParseVoiceKey(Voice& v, const Tokens& t) {
    const std::string& k = t[0];
    if (k == "wave") { Arity(t, 1, 1); v.wave = ParseWave(t[1]); }
    else if (k == "duty") { Arity(t, 1, 1); v.duty = Number(t[1]); if (v.duty <= 0 || v.duty >= 1) Fail("duty is between 0 and 1"); }
    else if (k == "freq") { v.freq = ParseSweep(t, true); }
    else if (k == "bend") { v.bend = ParseSweep(t, false); }
    else if (k == "vibrato") { Arity(t, 2, 3); v.vibratoRate = NonNegative(t[1]); v.vibratoDepth = Number(t[2]); if (t.size() > 3) v.vibratoDelay = Seconds(t[3]); }
    else if (k == "env") {
        Arity(t, 4, 4);
        // The third number is a level, not a time. A level of 0 makes a long-held voice end after
        // its decay; see SoundLength.
        v.attack = Seconds(t[1]); v.decay = Seconds(t[2]); v.sustain = NonNegative(t[3]); v.release = Seconds(t[4]);
        if (v.sustain > 1.0) Fail("sustain level is between 0 and 1");
    }
    else if (k == "at") { Arity(t, 1, 1); v.at = Seconds(t[1]); }
    else if (k == "dur") { Arity(t, 1, 1); v.dur = Seconds(t[1]); }
    else if (k == "gate") { Arity(t, 1, 1); v.gate = Positive(t[1]); if (v.gate > 16) Fail("gate is at most 16 note lengths"); }
    else if (k == "gain") { Arity(t, 1, 1); v.gainDb = Decibels(t[1]); }
    else if (k == "pan") { Arity(t, 1, 1); v.pan = Number(t[1]); if (std::abs(v.pan) > 1) Fail("pan is between -1 and 1"); }
    else if (k == "lowpass") { v.lowpass = ParseSweep(t, true); }
    else if (k == "highpass") { v.highpass = ParseSweep(t, true); }
    else if (k == "crush") { Arity(t, 1, 2); v.crushBits = Integer(t[1]); if (t.size() > 2) v.crushHold = Integer(t[2], 1, 4096); if (v.crushBits < 1 || v.crushBits > 16 || v.crushHold < 1) Fail("crush BITS(1-16) [HOLD>=1]"); }
    else if (k == "echo") {
        Arity(t, 2, 3);
        // Feedback is a factor raised to the echo's number in Render: 0.5 makes the echoes 0.5,
        // 0.25, 0.125 as loud as the dry sound.
        v.echoDelay = Positive(t[1]); Seconds(t[1]); v.echoFeedback = NonNegative(t[2]);
        v.echoCount = t.size() > 3 ? Integer(t[3], 0, kMaxEchoes) : 4;
        if (v.echoFeedback >= 1.0) Fail("echo feedback must be below 1");
    }
    else if (k == "unison") { Arity(t, 2, 2); v.unison = Integer(t[1]); v.detuneCents = NonNegative(t[2]); if (v.unison < 1 || v.unison > 8) Fail("unison is 1 to 8 voices"); }
    else if (k == "drive") { Arity(t, 1, 1); v.drive = NonNegative(t[1]); }
    else if (k == "repeat") {
        Arity(t, 2, 4);
        // The count includes the first sounding, so 1 plays once. The interval runs from start to
        // start, and 0 stacks the soundings.
        v.repeatCount = Integer(t[1], 1, kMaxRepeats); v.repeatInterval = Seconds(t[2]);
        // The shift adds up: "repeat 3 0.1 2" plays at 0, 2 and 4 semitones.
        if (t.size() > 3) v.repeatSemitones = Number(t[3]);
        if (t.size() > 4) v.repeatGainDb = Decibels(t[4]);
        if (v.repeatCount < 1) Fail("repeat count must be at least 1");
    }
    else Fail("unknown voice setting '" + k + "'");
}

/// Beats of a written length: "4" quarter, "8" eighth, "4." dotted quarter, "8t" eighth triplet.
double ParseLength(const std::string& token) {
    // A beat is a quarter note whatever the meter. "4." gives 4 / 4 * 1.5 = 1.5 beats and "8t"
    // gives 4 / 8 * 2 / 3 = 1/3 beat.
    std::string digits = token;
    double factor = 1.0;
    if (!digits.empty() && digits.back() == '.') { factor = 1.5; digits.pop_back(); }
    else if (!digits.empty() && digits.back() == 't') { factor = 2.0 / 3.0; digits.pop_back(); }
    int d = 0;
    try { d = Integer(digits); } catch (const ParseError&) { Fail("'" + token + "' is not a note length"); }
    if (d != 1 && d != 2 && d != 4 && d != 8 && d != 16 && d != 32 && d != 64) Fail("'" + token + "' is not a note length (1, 2, 4, 8, 16, 32, 64)");
    return 4.0 / d * factor;
}

/// "C4", "C4+E4+G4", "x", "r"/"-", each optionally followed by "@VELOCITY".
Note ParsePitch(const std::string& token) {
    Note n;
    std::string body = token;
    if (auto at = body.find('@'); at != std::string::npos) {
        n.velocity = NonNegative(body.substr(at + 1));
        body = body.substr(0, at);
    }
    // A rest is a Note with no pitches: it still takes up time, but yields no events.
    if (body == "r" || body == "-") return n;
    std::stringstream parts(body);
    std::string part;
    while (std::getline(parts, part, '+')) {
        double midi = 0;
        if (part == "x") midi = 60;
        else if (!ParseNoteName(part, midi)) Fail("'" + part + "' is not a note (like C4, F#3, Bb2, x, r)");
        n.pitches.push_back(midi);
    }
    if (n.pitches.empty()) Fail("'" + token + "' is not a note");
    return n;
}

// A bar line takes no time; it checks that the beats so far fill whole bars. With 4 beats a bar, 8
// beats give 2 and pass, 7.5 give 1.875 and fail. The tolerance absorbs rounding in summed
// triplets.
void CheckBar(const Track& track, int beatsPerBar) {
    double bars = track.length / beatsPerBar;
    if (std::abs(bars - std::round(bars)) > 1e-6) {
        std::ostringstream why;
        why << "bar line at beat " << track.length << " is not on a bar boundary (" << beatsPerBar << " beats a bar)";
        Fail(why.str());
    }
}

// Each note starts where the track ends so far. "notes C4 4 r 8 E4 8" puts C4 at beat 0 and E4 at
// 1.5 and leaves the length at 2, from where a further 'notes' or 'grid' line carries on.
void ParseNotes(Track& track, const Tokens& t, int beatsPerBar) {
    for (size_t i = 1; i < t.size(); ++i) {
        if (t[i] == "|") { CheckBar(track, beatsPerBar); continue; }
        if (i + 1 >= t.size()) Fail("note '" + t[i] + "' has no length");
        Note n = ParsePitch(t[i]);
        n.beat = track.length;
        n.length = ParseLength(t[++i]);
        track.length += n.length;
        track.notes.push_back(n);
    }
}

// Each cell but '|' takes one step. With a step of 0.25, "grid C4 = . x" holds C4 for 0.5 beats,
// is silent at 0.5 and plays x at 0.75.
void ParseGrid(Track& track, const Tokens& t, double stepBeats, int beatsPerBar) {
    // True while the last cell was a sounding note or a hold of one. It starts false on each line,
    // so '=' cannot reach back to the line before, and it keeps notes.back() from running on an
    // empty list.
    bool extendable = false;
    for (size_t i = 1; i < t.size(); ++i) {
        const std::string& cell = t[i];
        if (cell == "|") { CheckBar(track, beatsPerBar); continue; }
        if (cell == "=") {
            if (!extendable) Fail("'=' holds a note, but there is none before it");
            track.notes.back().length += stepBeats;
        } else if (cell == ".") {
            extendable = false;
        } else {
            Note n = ParsePitch(cell);
            n.beat = track.length;
            n.length = stepBeats;
            track.notes.push_back(n);
            extendable = !n.pitches.empty();
        }
        track.length += stepBeats;
    }
}

// stepBeats belongs to ParseClip and outlives the call, so 'step' affects the grid lines after it
// and not those before.
void ParseTrackKey(Track& track, const Tokens& t, double& stepBeats, int beatsPerBar) {
    const std::string& k = t[0];
    if (k == "notes") ParseNotes(track, t, beatsPerBar);
    else if (k == "grid") ParseGrid(track, t, stepBeats, beatsPerBar);
    else if (k == "step") { Arity(t, 1, 1); stepBeats = ParseLength(t[1]); }
    else if (k == "transpose") { Arity(t, 1, 1); track.transpose = Number(t[1]); }
    else if (k == "gain") { Arity(t, 1, 1); track.gainDb = Decibels(t[1]); }
    else if (k == "at") { Arity(t, 1, 1); track.at = Seconds(t[1]); }
    else Fail("unknown track setting '" + k + "'");
}

Category ParseCategory(const std::string& name) {
    if (name == "ui") return Category::Ui;
    if (name == "pickup") return Category::Pickup;
    if (name == "hit") return Category::Hit;
    if (name == "jingle") return Category::Jingle;
    if (name == "music") return Category::Music;
    Fail("unknown category '" + name + "' (ui, pickup, hit, jingle, music)");
}

// Runs only outside blocks. 'meter' must come before the tracks that use bar lines, or those are
// checked against the old value; the other settings are not read until all lines are in.
void ParseClipKey(Clip& clip, const Tokens& t) {
    const std::string& k = t[0];
    if (k == "clip") { Arity(t, 1, 1); clip.name = t[1]; }
    else if (k == "category") { Arity(t, 1, 1); clip.category = ParseCategory(t[1]); }
    else if (k == "peak") { Arity(t, 1, 1); clip.peakDb = Number(t[1]); clip.peakSet = true; if (clip.peakDb > -1.0) Fail("peak must stay at or below -1 dBFS"); }
    else if (k == "rate") { Arity(t, 1, 1); clip.rate = Integer(t[1], 0, 1000000); if (clip.rate != 44100 && clip.rate != 22050) Fail("rate is 44100 or 22050"); }
    else if (k == "channels") { Arity(t, 1, 1); clip.channels = Integer(t[1], 0, 16); if (clip.channels != 1 && clip.channels != 2) Fail("channels is 1 or 2"); }
    else if (k == "tempo") { Arity(t, 1, 1); clip.tempo = Positive(t[1]); if (clip.tempo < 10 || clip.tempo > 1000) Fail("tempo is 10 to 1000 beats a minute"); }
    else if (k == "meter") { Arity(t, 1, 1); clip.beatsPerBar = Integer(t[1], 1, 64); }
    else if (k == "loop") { Arity(t, 1, 1); clip.loopBars = Integer(t[1], 1, 1000); }
    else if (k == "length") { Arity(t, 1, 1); clip.length = Positive(t[1]); Seconds(t[1]); }
    else if (k == "limit") { Arity(t, 1, 1); clip.limit = Number(t[1]); if (clip.limit <= 0 || clip.limit > 1) Fail("limit is above 0 and at most 1"); }
    else Fail("unknown clip setting '" + k + "'");
}

Tokens Tokenise(std::string line) {
    // '#' opens a comment only at the start of a word, so sharps like "F#4" survive.
    for (size_t i = 0; i < line.size(); ++i) {
        // The cast is needed because isspace is undefined for negative values, which bytes of
        // UTF-8 text can be where char is signed.
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            line.erase(i);
            break;
        }
    }
    Tokens tokens;
    std::istringstream in(line);
    for (std::string tok; in >> tok;) tokens.push_back(tok);
    return tokens;
}

// How long one voice sounds once started with this gate, tails and echoes included.
double VoiceSeconds(const Voice& v, double gate) { return gate + v.attack + v.decay + v.release + v.echoCount * v.echoDelay; }

// The clip's length and the work of rendering it, before anything is allocated.
void CheckSize(const Clip& clip) {
    long events = 0;
    double eventSeconds = 0.0;
    auto add = [&](const Voice& v, double start, double gate, int line, long times) {
        // With 3 repeats 0.2 s apart the last starts 0.4 s after the first. VoiceSeconds is at
        // least what SoundLength gives, so the estimate errs on the long side.
        const double last = start + (v.repeatCount - 1) * v.repeatInterval + VoiceSeconds(v, gate);
        // A loop or a fixed length sets the size of the mix by itself, so only a clip that lasts
        // as long as its events is checked here.
        if (clip.loopBars == 0 && clip.length <= 0.0 && last > kMaxSeconds) {
            std::ostringstream why;
            why << "line " << line << ": the clip would last " << last << " s; at most 60";
            Fail(why.str());
        }
        events += times * v.repeatCount;
        eventSeconds += double(times) * v.repeatCount * VoiceSeconds(v, gate);
        if (events > kMaxEvents || eventSeconds > kMaxEventSeconds) {
            Fail("line " + std::to_string(line) + ": the clip asks for more sound than a clip may hold (" +
                 std::to_string(kMaxEvents) + " notes, an hour of voices)");
        }
    };
    if (clip.loopBars > 0 && clip.LoopSeconds() > kMaxSeconds) Fail("the loop lasts longer than 60 s");
    for (const Voice& v : clip.voices) add(v, v.at, v.dur, v.line, 1);
    const double beat = clip.BeatSeconds();
    for (const Track& track : clip.tracks) {
        long passes = 1;
        // A loop of 4 bars of 4 beats plays an 8-beat track 16 / 8 = 2 times. Validate has checked
        // that the division is whole, so lround only removes rounding error.
        if (clip.loopBars > 0 && track.length > 0) passes = std::lround(clip.loopBars * clip.beatsPerBar / track.length);
        if (clip.loopBars == 0 && track.at + track.length * beat > kMaxSeconds) Fail("line " + std::to_string(track.line) + ": the track lasts longer than 60 s");
        for (const Note& note : track.notes)
            for (const std::string& name : track.instruments) {
                const Voice& inst = clip.instruments.at(name);
                double start = track.at + note.beat * beat;
                // The start is irrelevant in a loop, where sounds wrap round. A rest has no
                // pitches and so counts zero times.
                add(inst, clip.loopBars > 0 ? 0.0 : start, note.length * beat * inst.gate, track.line, passes * long(note.pitches.size()));
            }
    }
}

// A track may name an instrument defined further down, so names are checked only now. Messages
// about a track carry its own line number, because ParseClip has set its counter to 0.
void Validate(const Clip& clip) {
    if (clip.name.empty()) Fail("no 'clip NAME' line");
    for (const Track& track : clip.tracks) {
        for (const std::string& inst : track.instruments) {
            if (!clip.instruments.count(inst)) Fail("line " + std::to_string(track.line) + ": unknown instrument '" + inst + "'");
        }
        if (clip.loopBars > 0) {
            double loopBeats = clip.loopBars * clip.beatsPerBar;
            if (track.length <= 0) Fail("line " + std::to_string(track.line) + ": track has no notes");
            double repeats = loopBeats / track.length;
            // In a loop of 16 beats a track of 8 fits twice, while one of 6 gives 2.67 and fails.
            // The first test is needed because a huge length gives a ratio near 0, which the
            // second would take for whole.
            if (track.length > loopBeats + 1e-6 || std::abs(repeats - std::round(repeats)) > 1e-6) {
                std::ostringstream why;
                why << "line " << track.line << ": track is " << track.length << " beats, which does not divide the loop of " << loopBeats;
                Fail(why.str());
            }
        }
    }
    if (clip.voices.empty() && clip.tracks.empty()) Fail("nothing to play: no voice and no track");
    // Comes after the instrument names are checked: CheckSize looks them up with at(), whose
    // std::out_of_range ParseClip does not catch.
    CheckSize(clip);
    if (clip.category == Category::Music && clip.loopBars == 0) Fail("music needs 'loop BARS'");
}

}  // namespace

// Writes midi only on success. "C4" gives (4 + 1) * 12 + 0 = 60 and "Bb2" gives 3 * 12 + 11 - 1 =
// 46. Accidentals may cross the octave: "Cb4" is 59, the same as B3.
bool ParseNoteName(const std::string& token, double& midi) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return false;
    int semitone = kSemitone[token[0] - 'A'];
    size_t pos = 1;
    if (token[pos] == '#') { ++semitone; ++pos; }
    else if (token[pos] == 'b') { --semitone; ++pos; }
    std::string octave = token.substr(pos);
    if (octave.empty() || octave.size() > 2) return false;
    if (octave == "-1") { midi = semitone; return true; }
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '9') return false;
    midi = (octave[0] - '0' + 1) * 12 + semitone;
    return true;
}

// Fills a local clip and moves it to out at the very end, so a failed parse leaves out as it was.
// error is written only on failure.
bool ParseClip(const std::string& text, Clip& out, std::string& error) {
    Clip clip;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    enum class Block { None, Voice, Instrument, Track } block = Block::None;
    Voice voice;
    Track track;
    double stepBeats = 0.25;
    try {
        while (std::getline(in, raw)) {
            ++lineNo;
            Tokens t = Tokenise(raw);
            if (t.empty()) continue;
            if (block == Block::None) {
                if (t[0] == "voice" || t[0] == "instrument") {
                    Arity(t, 1, 1);
                    voice = Voice{};
                    voice.name = t[1];
                    voice.line = lineNo;
                    block = t[0] == "voice" ? Block::Voice : Block::Instrument;
                    // Tracks find instruments by name, so a second one would replace the first.
                    // Voices are kept in a list and may share a name.
                    if (block == Block::Instrument && clip.instruments.count(t[1])) Fail("instrument '" + t[1] + "' defined twice");
                } else if (t[0] == "track") {
                    if (t.size() < 2) Fail("'track' names at least one instrument");
                    track = Track{};
                    track.line = lineNo;
                    track.instruments.assign(t.begin() + 1, t.end());
                    stepBeats = 0.25;
                    block = Block::Track;
                } else if (t[0] == "end") {
                    Fail("'end' without a block");
                } else {
                    ParseClipKey(clip, t);
                }
            } else if (t[0] == "end") {
                Arity(t, 0, 0);
                if (block == Block::Voice) clip.voices.push_back(voice);
                else if (block == Block::Instrument) clip.instruments[voice.name] = voice;
                else clip.tracks.push_back(track);
                block = Block::None;
            } else if (block == Block::Track) {
                ParseTrackKey(track, t, stepBeats, clip.beatsPerBar);
            } else {
                ParseVoiceKey(voice, t);
            }
        }
        if (block != Block::None) Fail("block is not closed with 'end'");
        // Done at the end, so 'peak' and 'category' may come in either order.
        if (!clip.peakSet) clip.peakDb = DefaultPeakDb(clip.category);
        // Zero stops the catch below from blaming the last line for a problem of the whole clip.
        lineNo = 0;
        Validate(clip);
    } catch (const ParseError& e) {
        error = lineNo > 0 ? "line " + std::to_string(lineNo) + ": " + e.what() : e.what();
        return false;
    }
    out = std::move(clip);
    return true;
}

}  // namespace sfxgen
