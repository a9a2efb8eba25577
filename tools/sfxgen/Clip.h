#pragma once
#include <map>
#include <string>
#include <vector>

namespace sfxgen {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// A value moving from `from` to `to` over `time` seconds (negative: over the whole sound).
struct Sweep {
    double from = 0.0;
    double to = 0.0;
    double time = -1.0;
    bool exponential = true;
    bool set = false;
};

/// One sound generator: used as a one-shot voice of an effect or as a track instrument.
struct Voice {
    std::string name;
    int line = 0;
    Wave wave = Wave::Sine;
    double duty = 0.5;
    Sweep freq;            ///< Hz; instruments play the note pitch unless this is set
    Sweep bend;            ///< semitones added to the pitch, linear
    double vibratoRate = 0.0, vibratoDepth = 0.0, vibratoDelay = 0.0;  ///< Hz, semitones, s
    double attack = 0.005, decay = 0.05, sustain = 1.0, release = 0.05;  ///< s, s, level, s
    double at = 0.0;       ///< start of a one-shot voice, s
    double dur = 0.1;      ///< gate length of a one-shot voice, s
    double gate = 1.0;     ///< instruments: fraction of the written note length that is held
    double gainDb = 0.0;
    double pan = 0.0;      ///< -1 left … +1 right
    Sweep lowpass, highpass;  ///< cut-offs in Hz
    int crushBits = 0;
    int crushHold = 1;
    double echoDelay = 0.0, echoFeedback = 0.0;
    int echoCount = 0;
    int unison = 1;
    double detuneCents = 0.0;
    double drive = 0.0;
    int repeatCount = 1;
    double repeatInterval = 0.0, repeatSemitones = 0.0, repeatGainDb = 0.0;
};

/// A note (or chord, or rest when `pitches` is empty) in beats from the start of its track.
struct Note {
    double beat = 0.0;
    double length = 0.0;
    std::vector<double> pitches;  ///< MIDI numbers; fractional allowed
    double velocity = 1.0;
};

struct Track {
    int line = 0;
    std::vector<std::string> instruments;  ///< each note sounds on all of them
    double transpose = 0.0;                ///< semitones
    double gainDb = 0.0;
    double at = 0.0;                       ///< start offset, s (effects only)
    std::vector<Note> notes;
    double length = 0.0;                   ///< beats
};

enum class Category { Ui, Pickup, Hit, Jingle, Music };

struct Clip {
    std::string name;
    Category category = Category::Hit;
    double peakDb = -6.0;     ///< final peak, dBFS
    bool peakSet = false;
    int rate = 44100;
    int channels = 1;
    double tempo = 120.0;     ///< beats per minute
    int beatsPerBar = 4;
    int loopBars = 0;         ///< >0: a seamless loop of exactly this many bars
    double length = 0.0;      ///< effects: fixed length in s, 0 = until the last tail ends
    double limit = 0.7;       ///< soft-limiter knee, fraction of the pre-limit peak
    std::vector<Voice> voices;
    std::map<std::string, Voice> instruments;
    std::vector<Track> tracks;

    double BeatSeconds() const { return 60.0 / tempo; }
    double LoopSeconds() const { return loopBars * beatsPerBar * BeatSeconds(); }
};

double DefaultPeakDb(Category category);

}  // namespace sfxgen
