/*
 * Turns a Clip into sound. Render expands voices, notes, repeats and loop passes into Events,
 * renders each as dry mono samples and adds it to the mix once per echo tap, with pan; the sum is
 * then freed of its offset and, unless it loops, faded at the end. Master limits and scales the
 * mix to 16 bits, and Measure reads levels from the result. Events point into the Clip, so it must
 * outlive them. The code relies on ParseClip's checks, such as known instrument names and loop
 * tracks that are not empty.
 */
#include "tools/sfxgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

/// One sounding of a voice: where, how long it is held, at what pitch and loudness.
struct Event {
    const Voice* voice = nullptr;
    double start = 0.0;    ///< s
    double gate = 0.0;     ///< s
    double pitchHz = 0.0;  ///< base pitch of a note; 0 uses the voice's own `freq`
    double gain = 1.0;
    uint32_t seed = 1;
};

// FNV-1a. Unlike std::hash its result is fixed by the code, so noise seeds match between builds.
uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

/// Small deterministic generator so every build writes the same bytes.
struct Noise {
    uint32_t state;
    // Shifts and xors turn a state of 0 into 0 for ever, so a zero seed becomes 1.
    explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Holds the end value once the span is over or if it is 0. Halfway from 800 to 200 the exponential
// form gives 800 * 0.25^0.5 = 400 and the linear one 500.
double SweepAt(const Sweep& s, double t, double defaultTime) {
    double span = s.time > 0.0 ? s.time : defaultTime;
    double u = span > 0.0 ? std::clamp(t / span, 0.0, 1.0) : 1.0;
    if (s.exponential) return s.from * std::pow(s.to / s.from, u);
    return s.from + (s.to - s.from) * u;
}

/// How long the sound lasts once started with this gate.
double SoundLength(const Voice& v, double gate) {
    // A voice with no sustain is silent after its decay, so rendering stops there: attack 0.01,
    // decay 0.2 and a gate of 1 last 0.21 s. With a gate shorter than that, the release follows
    // the gate instead.
    if (v.sustain <= 0.0 && gate >= v.attack + v.decay) return v.attack + v.decay;
    return gate + v.release;
}

double Envelope(const Voice& v, double t, double gate) {
    // The level as if the note were held for ever; halfway down the decay to a sustain of 0.4 it
    // is 0.4 + 0.6 * 0.25 = 0.55.
    auto held = [&](double x) {
        if (x < v.attack) return v.attack > 0.0 ? x / v.attack : 1.0;
        x -= v.attack;
        if (x < v.decay) {
            double u = 1.0 - x / v.decay;
            return v.sustain + (1.0 - v.sustain) * u * u;
        }
        return v.sustain;
    };
    if (t < gate) return held(t);
    if (v.release <= 0.0) return 0.0;
    double u = 1.0 - (t - gate) / v.release;
    // The release starts from the level reached at the gate, so a note let go during its attack
    // fades without a jump.
    return u <= 0.0 ? 0.0 : held(gate) * u * u;
}

// Correction for a step at phase 0: it rises from 0 to 1 just before the wrap and from -1 back to
// 0 just after, which rounds the edge and reduces aliasing. With a dt of 0 neither branch is
// taken, so nothing is divided by zero.
double PolyBlep(double phase, double dt) {
    if (phase < dt) {
        double x = phase / dt;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - dt) {
        double x = (phase - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Oscillator(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            if (phase < 0.25) return 4.0 * phase;
            if (phase < 0.75) return 2.0 - 4.0 * phase;
            return 4.0 * phase - 4.0;
        case Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Wave::Square: {
            double s = phase < duty ? 1.0 : -1.0;
            s += PolyBlep(phase, dt);
            // The fall is at phase duty, so the phase is shifted to put it at 0; adding 1 first
            // keeps fmod's argument from going negative.
            s -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
            return s - (2.0 * duty - 1.0);  // a narrow pulse is lopsided; centre it
        }
        case Wave::Noise: return 0.0;
    }
    return 0.0;
}

double OnePoleCoefficient(double cutoff, int rate) {
    cutoff = std::clamp(cutoff, 1.0, rate * 0.49);
    return 1.0 - std::exp(-kTwoPi * cutoff / rate);
}

/// Renders one event dry (no echo, no pan) from its onset.
std::vector<float> RenderEvent(const Event& e, int rate) {
    const Voice& v = *e.voice;
    double length = SoundLength(v, e.gate);
    size_t frames = static_cast<size_t>(std::ceil(length * rate));
    std::vector<float> out(frames);
    const bool noise = v.wave == Wave::Noise;
    // With a freq, noise keeps one random value per cycle: at 441 Hz and a rate of 44100 it
    // changes about every 100 samples. Without it each sample is new.
    const bool heldNoise = noise && v.freq.set;
    const int unison = noise ? 1 : v.unison;
    std::vector<double> phase(unison), detune(unison);
    for (int k = 0; k < unison; ++k) {
        double spread = unison > 1 ? (2.0 * k / (unison - 1) - 1.0) : 0.0;
        detune[k] = std::pow(2.0, spread * v.detuneCents / 1200.0);
        // Staggered phases keep the copies from peaking together. A lone saw starts at 0.5, where
        // its value is 0, so it begins without a click.
        phase[k] = unison > 1 ? static_cast<double>(k) / unison : (v.wave == Wave::Saw ? 0.5 : 0.0);
    }
    Noise rng(e.seed);
    double held = rng.Next(), lp = 0.0, hpLow = 0.0, crushHeld = 0.0;
    const double crushSteps = v.crushBits > 0 ? std::pow(2.0, v.crushBits - 1) : 0.0;
    const double driveNorm = v.drive > 0.0 ? std::tanh(v.drive) : 1.0;
    for (size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        double semis = v.bend.set ? SweepAt(v.bend, t, e.gate) : 0.0;
        if (v.vibratoDepth != 0.0 && t >= v.vibratoDelay) {
            semis += v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * (t - v.vibratoDelay));
        }
        // 261.625565 Hz is C4: a note at C5 doubles the voice's own sweep, and one at C4 leaves it
        // as written. Without freq the note's pitch is used alone.
        double base = v.freq.set ? SweepAt(v.freq, t, e.gate) * (e.pitchHz > 0.0 ? e.pitchHz / 261.625565 : 1.0)
                                 : (e.pitchHz > 0.0 ? e.pitchHz : 261.625565);
        double hz = base * std::pow(2.0, semis / 12.0);

        double s = 0.0;
        if (noise) {
            if (heldNoise) {
                phase[0] += hz / rate;
                if (phase[0] >= 1.0) { phase[0] -= std::floor(phase[0]); held = rng.Next(); }
                s = held;
            } else {
                s = rng.Next();
            }
        } else {
            for (int k = 0; k < unison; ++k) {
                // The cap at half the sample rate also keeps phase + dt below 2, so one
                // subtraction is enough to wrap.
                double dt = std::min(hz * detune[k] / rate, 0.5);
                s += Oscillator(v.wave, phase[k], dt, v.duty);
                phase[k] += dt;
                if (phase[k] >= 1.0) phase[k] -= 1.0;
            }
            if (unison > 1) s /= std::sqrt(static_cast<double>(unison));
        }

        if (v.lowpass.set) {
            // Filter sweeps default to the whole sound, release included, while pitch sweeps
            // default to the gate.
            lp += OnePoleCoefficient(SweepAt(v.lowpass, t, length), rate) * (s - lp);
            s = lp;
        }
        if (v.highpass.set) {
            hpLow += OnePoleCoefficient(SweepAt(v.highpass, t, length), rate) * (s - hpLow);
            s -= hpLow;
        }
        if (v.drive > 0.0) s = std::tanh(v.drive * s) / driveNorm;
        if (v.crushBits > 0 || v.crushHold > 1) {
            if (i % v.crushHold == 0) crushHeld = crushSteps > 0.0 ? std::round(s * crushSteps) / crushSteps : s;
            s = crushHeld;
        }
        // The envelope comes after drive and crush, so they work at full level and the fade stays
        // smooth.
        out[i] = static_cast<float>(s * Envelope(v, t, e.gate) * e.gain);
    }
    return out;
}

void AddVoiceRepeats(std::vector<Event>& events, const Voice& v, double start, double gate, double pitchHz,
                     double gain, uint32_t seed) {
    for (int r = 0; r < v.repeatCount; ++r) {
        Event e;
        e.voice = &v;
        e.start = start + r * v.repeatInterval;
        e.gate = gate;
        double shift = std::pow(2.0, r * v.repeatSemitones / 12.0);
        e.pitchHz = pitchHz > 0.0 ? pitchHz * shift : 0.0;
        // A pitch of 0 selects the voice's own; repeats need C4 times the shift, so that
        // RenderEvent's ratio to C4 is the shift itself.
        if (pitchHz <= 0.0 && r > 0) e.pitchHz = 261.625565 * shift;  // shifts the voice's own sweep
        e.gain = gain * DbToGain(v.gainDb + r * v.repeatGainDb);
        e.seed = seed + 7919u * r;
        events.push_back(e);
    }
}

std::vector<Event> CollectEvents(const Clip& clip) {
    std::vector<Event> events;
    for (const Voice& v : clip.voices) AddVoiceRepeats(events, v, v.at, v.dur, 0.0, 1.0, Hash(v.name));
    const double beat = clip.BeatSeconds();
    const double loopBeats = clip.loopBars * clip.beatsPerBar;
    uint32_t counter = 0;
    for (const Track& track : clip.tracks) {
        int passes = clip.loopBars > 0 ? static_cast<int>(std::round(loopBeats / track.length)) : 1;
        for (int pass = 0; pass < passes; ++pass) {
            for (const Note& note : track.notes) {
                for (double midi : note.pitches) {
                    for (const std::string& name : track.instruments) {
                        const Voice& inst = clip.instruments.at(name);
                        double start = track.at + (pass * track.length + note.beat) * beat;
                        double gate = note.length * beat * inst.gate;
                        double gain = note.velocity * DbToGain(track.gainDb);
                        // The counter gives each note its own noise; it follows the order of the
                        // loops, so an added note changes the seeds of those after it.
                        AddVoiceRepeats(events, inst, start, gate, MidiToHz(midi + track.transpose), gain,
                                        Hash(name) + 104729u * ++counter);
                    }
                }
            }
        }
    }
    return events;
}

double EventEnd(const Event& e) {
    const Voice& v = *e.voice;
    return e.start + SoundLength(v, e.gate) + v.echoCount * v.echoDelay;
}

void MixIn(Buffer<float>& mix, const std::vector<float>& dry, size_t offset, double gain, double pan, bool wrap) {
    const size_t frames = mix.Frames();
    double gl = 1.0, gr = 1.0;
    if (mix.channels == 2) {
        // Equal-power pan, scaled so that the centre gives a gain of 1 on both sides and full left
        // gives 1.41 and 0. Clamped since the echo offset can push pan past the ends.
        double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
        gl = std::cos(angle) * std::numbers::sqrt2;
        gr = std::sin(angle) * std::numbers::sqrt2;
    }
    for (size_t i = 0; i < dry.size(); ++i) {
        size_t f = offset + i;
        if (f >= frames) {
            if (!wrap) break;
            // A tail past the end of the loop sounds at its start, as it would on the next time
            // round.
            f %= frames;
        }
        double s = dry[i] * gain;
        if (mix.channels == 2) {
            mix.samples[2 * f] += static_cast<float>(s * gl);
            mix.samples[2 * f + 1] += static_cast<float>(s * gr);
        } else {
            mix.samples[f] += static_cast<float>(s);
        }
    }
}

/// Removes the offset that lopsided waves and saturation leave behind (a pole at a few Hz). A loop
/// is filtered round twice so the state at its end is the state at its start.
void BlockDc(Buffer<float>& mix, bool loop) {
    const double r = 1.0 - kTwoPi * 5.0 / mix.rate;
    const size_t frames = mix.Frames();
    for (int c = 0; c < mix.channels; ++c) {
        double prevIn = 0.0, prevOut = 0.0;
        auto at = [&](size_t f) -> float& { return mix.samples[f * mix.channels + c]; };
        if (loop) {
            for (size_t f = 0; f < frames; ++f) {
                double x = at(f);
                prevOut = x - prevIn + r * prevOut;
                prevIn = x;
            }
        }
        for (size_t f = 0; f < frames; ++f) {
            double x = at(f);
            prevOut = x - prevIn + r * prevOut;
            prevIn = x;
            at(f) = static_cast<float>(prevOut);
        }
    }
}

}  // namespace

Buffer<float> Render(const Clip& clip) {
    std::vector<Event> events = CollectEvents(clip);
    const bool loop = clip.loopBars > 0;
    double seconds = clip.length;
    if (loop) {
        seconds = clip.LoopSeconds();
    } else if (seconds <= 0.0) {
        for (const Event& e : events) seconds = std::max(seconds, EventEnd(e));
        // Room for the fade below: rate / 200 frames is 5 ms, so the fade falls on the silence
        // after the last sound.
        seconds += 0.005;
    }
    Buffer<float> mix;
    mix.rate = clip.rate;
    mix.channels = clip.channels;
    const size_t frames = static_cast<size_t>(std::llround(seconds * clip.rate));
    mix.samples.assign(frames * clip.channels, 0.0f);
    if (frames == 0) return mix;

    for (const Event& e : events) {
        const Voice& v = *e.voice;
        std::vector<float> dry = RenderEvent(e, clip.rate);
        for (int tap = 0; tap <= v.echoCount; ++tap) {
            double when = e.start + tap * v.echoDelay;
            size_t offset = static_cast<size_t>(std::llround(when * clip.rate));
            if (!loop && offset >= frames) break;
            double pan = v.pan;
            if (tap > 0 && clip.channels == 2) pan += (tap % 2 ? -0.4 : 0.4);  // echoes bounce side to side
            MixIn(mix, dry, loop ? offset % frames : offset, std::pow(v.echoFeedback, tap), pan, loop);
        }
    }
    // Must precede the fade: the filter would otherwise move the last frames off zero.
    BlockDc(mix, loop);
    if (!loop) {
        // A short fade so a clip cut by a fixed length never ends on a step.
        size_t fade = std::min<size_t>(frames, clip.rate / 200);
        for (size_t i = 0; i < fade; ++i) {
            float g = static_cast<float>(i) / static_cast<float>(fade);
            for (int c = 0; c < clip.channels; ++c) mix.samples[(frames - 1 - i) * clip.channels + c] *= g;
        }
    }
    return mix;
}

Buffer<int16_t> Master(const Clip& clip, const Buffer<float>& mix) {
    Buffer<int16_t> pcm;
    pcm.rate = mix.rate;
    pcm.channels = mix.channels;
    float peak = 0.0f;
    for (float s : mix.samples) peak = std::max(peak, std::abs(s));
    // A mix that overflowed has no level to master to: silence, never NaN cast to a sample.
    if (peak < 1e-6f || !std::isfinite(peak)) return pcm;

    const double knee = clip.limit;
    auto limit = [knee](double x) {
        double a = std::abs(x);
        // Above the knee the curve bends smoothly towards 1: with a knee of 0.8 an input of 1
        // gives 0.8 + 0.2 * tanh(1) = 0.95. A knee of 1 returns here, before the division by zero.
        if (a <= knee || knee >= 1.0) return x;
        double over = (a - knee) / (1.0 - knee);
        return std::copysign(knee + (1.0 - knee) * std::tanh(over), x);
    };
    std::vector<double> shaped(mix.samples.size());
    double limitedPeak = 0.0;
    for (size_t i = 0; i < shaped.size(); ++i) {
        shaped[i] = limit(mix.samples[i] / peak);
        limitedPeak = std::max(limitedPeak, std::abs(shaped[i]));
    }
    // Limiting lowers the peak, so the gain is taken from the limited one; it is above 0 because
    // the loudest input is 1. A peakDb of -6 puts it at 16422.
    const double scale = DbToGain(clip.peakDb) / limitedPeak * 32767.0;
    pcm.samples.resize(shaped.size());
    for (size_t i = 0; i < shaped.size(); ++i) {
        double v = std::clamp(std::round(shaped[i] * scale), -32766.0, 32766.0);
        pcm.samples[i] = static_cast<int16_t>(v);
    }
    return pcm;
}

Stats Measure(const Buffer<int16_t>& pcm) {
    Stats st;
    if (pcm.samples.empty()) return st;
    double sum = 0.0;
    for (int16_t s : pcm.samples) {
        st.peakSample = std::max(st.peakSample, std::abs(static_cast<int>(s)));
        sum += static_cast<double>(s) * s;
    }
    st.seconds = static_cast<double>(pcm.Frames()) / pcm.rate;
    double rms = std::sqrt(sum / pcm.samples.size());
    // Silence keeps the default level, as the log of 0 is minus infinity. A peak of 16384 reads
    // -6.02 dB.
    if (st.peakSample > 0) st.peakDb = 20.0 * std::log10(st.peakSample / 32768.0);
    if (rms > 0.0) st.rmsDb = 20.0 * std::log10(rms / 32768.0);
    return st;
}

}  // namespace sfxgen
