/*
 * Implements the xoshiro128** generator and the number ranges drawn from it. Seed spreads one
 * 64-bit seed over four state words, and each draw advances that state, so results depend on the
 * order of calls.
 */
#include "platform/Rng.h"

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must be 1 to 31; 0 would shift by 32, which is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Rng::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
    // An all-zero state would produce zeros forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Rng::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

// A float holds 24 bits exactly, so the largest result is 16777215/16777216, still below 1.
float Rng::Next01() { return float(NextU32() >> 8) * (1.0f / 16777216.0f); }

float Rng::Range(float minInclusive, float maxInclusive) {
    // 24 bits over [0, 2^24] inclusive so both ends can come up.
    float t = float(NextU32() % 16777217u) / 16777216.0f;
    return minInclusive + (maxInclusive - minInclusive) * t;
}

int Rng::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint32_t span = uint32_t(maxExclusive - minInclusive);
    // For 3 to 7 the span is 4, so a draw of 10 gives 3 + 2 = 5.
    return minInclusive + int(NextU32() % span);
}

Rng& Rng::Global() {
    static Rng rng(1);
    return rng;
}
