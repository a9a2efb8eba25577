/*
 * Picks an index at random, in proportion to its weight.
 */
#include "services/RandomTools.h"

#include <cstddef>

#include "platform/Rng.h"

int RandomTools::weightRandom(const std::vector<float>& weights) {
    float total = 0;
    for (float w : weights) total += w;
    const float r = Rng::Global().Range(0.0f, total);
    float sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // With weights {1, 3} and r = 2.5 the sum goes 1, then 4, giving index 1.
        sum += weights[i];
        if (sum >= r) return static_cast<int>(i);
    }
    return -1;
}
