#pragma once
#include <cstdint>
#include <vector>

#include "tools/sfxgen/Clip.h"

namespace sfxgen {

/// Interleaved samples; float while mixing, 16-bit after mastering.
template <typename T>
struct Buffer {
    int rate = 44100;
    int channels = 1;
    std::vector<T> samples;
    size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

/// Mixes every voice and track of the clip. A looping clip is exactly its loop long, and tails that
/// run past the end wrap round to the start, so the loop point is seamless.
Buffer<float> Render(const Clip& clip);

/// Peak-normalises, soft-limits above `clip.limit` and brings the peak to `clip.peakDb`.
/// Fails (returns an empty buffer) on a silent mix.
Buffer<int16_t> Master(const Clip& clip, const Buffer<float>& mix);

struct Stats {
    double seconds = 0.0;
    double peakDb = -200.0;  ///< dBFS
    double rmsDb = -200.0;   ///< dBFS
    int peakSample = 0;      ///< largest absolute sample value
};
Stats Measure(const Buffer<int16_t>& pcm);

}  // namespace sfxgen
