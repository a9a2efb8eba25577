#pragma once
#include <cstdint>

/// The game's single random source (xoshiro128**). Our own distributions, so a seed gives
/// the same run with any standard library.
class Rng {
public:
    explicit Rng(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t GetSeed() const { return seed_; }
    /// The four state words, so a run journal can restart the source exactly where it was.
    void GetState(uint32_t out[4]) const {
        for (int i = 0; i < 4; ++i) out[i] = s_[i];
    }
    void SetState(const uint32_t in[4]) {
        for (int i = 0; i < 4; ++i) s_[i] = in[i];
        if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
    }
    uint32_t NextU32();
    /// Uniform float in [0, 1).
    float Next01();
    /// Real range including both ends.
    float Range(float minInclusive, float maxInclusive);
    /// Integer range excluding the upper end; returns min when max <= min.
    int Range(int minInclusive, int maxExclusive);

    /// The process-wide instance that game code draws from.
    static Rng& Global();

private:
    uint64_t seed_ = 1;
    uint32_t s_[4] = {};
};
