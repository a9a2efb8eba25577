#pragma once
#include <cmath>

#include "core/GameConfig.h"
#include "platform/Math.h"
#include "platform/Rng.h"

/// Direction and placement rules shared by the plant weapons.
namespace WeaponGeometry {
/// `v` turned counter-clockwise by `deg` degrees.
inline Vec2 Rotated(Vec2 v, float deg) {
    const float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// A uniform point of the view around `centre`: ViewWidth and ViewHeight to either side.
inline Vec2 RandomPointInView(Vec2 centre) {
    Rng& rng = Rng::Global();
    const float x = rng.Range(centre.x - GameConfig::ViewWidth, centre.x + GameConfig::ViewWidth);
    const float y = rng.Range(centre.y - GameConfig::ViewHeight, centre.y + GameConfig::ViewHeight);
    return {x, y};
}
}  // namespace WeaponGeometry
