#pragma once
// Sizes shared by the battle HUD's behaviour (GameUI.cpp) and its layout (GameUILayout.cpp).

namespace GameUIMetrics {
constexpr float kSlotSize = 72;
constexpr float kSlotStep = 73;
/// The slim row of held weapons and items, in design px from the top left.
constexpr float kRowLeft = 12, kRowTop = 134, kRowRight = 888, kRowBottom = 218;
/// Lower edge of the counters' backing: what still covers the field with the row folded away.
constexpr float kCountersBottom = 126;
constexpr int kEdgeMarkers = 12;
}  // namespace GameUIMetrics
