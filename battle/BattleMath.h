#pragma once
#include <cmath>

#include "platform/Math.h"

/// Small numeric rules shared by everything that steers in the battle.
namespace BattleMath {
/// v rounded to two decimals, halves to the even hundredth (0.125 → 0.12, 0.135 → 0.14).
inline float Round2(float v) { return float(std::nearbyint(double(v) * 100.0) / 100.0); }
/// Each component rounded to two decimals, halves to even.
inline Vec2 Round2(Vec2 v) { return {Round2(v.x), Round2(v.y)}; }
/// The unit vector of v rounded to two decimals per component; zero stays zero.
inline Vec2 RoundedDirection(Vec2 v) { return Round2(v.Normalized()); }
}  // namespace BattleMath
