#pragma once
#include <vector>

#include "platform/Renderer.h"

/// The cheapest way the software renderer can put the same pixels on screen: each frame's copies
/// replayed as plain unscaled copies of same-sized sprite-like textures (opaque where the frame's
/// were) onto a width × height target. For the benchmark.
namespace BlitFloor {
struct Times {
    std::vector<double> wallMs, cpuMs;  ///< per replayed frame (clear, copies, present)
};
/// One entry per frame in frames; cpu is the thread's own time (steadier on a busy machine).
Times FrameTimes(int width, int height, const std::vector<std::vector<CopyRecord>>& frames);
}
