#pragma once
#include <vector>

/// Weighted random choice through the game's one random source.
class RandomTools {
public:
    /// r uniform in [0, total]; the first index whose running sum reaches r; -1 for an empty list.
    static int weightRandom(const std::vector<float>& weights);
};
