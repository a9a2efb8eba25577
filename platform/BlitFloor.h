#pragma once
#include <vector>

#include "platform/Renderer.h"

/// The cheapest way the software renderer can put the same pixels on screen: each frame's copies
/// replayed as plain unscaled copies of same-sized sprite-like textures (opaque where the frame's
/// were) onto a width × height target. For the benchmark.
namespace BlitFloor {
/// Milliseconds per replayed frame, one entry per frame in frames (clear, copies, present).
std::vector<double> FrameTimes(int width, int height, const std::vector<std::vector<CopyRecord>>& frames);
}
