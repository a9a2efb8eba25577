#pragma once

/// The player's comfort settings as the battle's effects read them.
namespace Comfort {
/// Shortest time between two starts of one thing's flash, scaled seconds: three a second at most.
inline constexpr float kFlashGap = 1.0f / 3.0f;

/// No full-screen tints; hurt flashes become outlines.
bool ReduceFlashing();
/// Gems and warnings also differ by shape and brightness.
bool ColourAid();
/// Strength of screen effects, 0 to 1.
float Effects();
/// Whether a flash that last started at `lastStart` (scaled seconds; negative: never) may start
/// again now; when it may, `lastStart` becomes now.
bool MayFlash(double& lastStart);
}  // namespace Comfort
