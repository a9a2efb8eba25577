#pragma once
#include <functional>

class SceneObject;

/// Small reusable motions of screens and objects.
namespace MotionEffects {
constexpr float kZoomSeconds = 0.2f;
/// X scale of the node to 1 over 0.2 s, then done.
void ZoomShowUI(SceneObject* node, std::function<void()> done);
/// X scale of the node to 0 over 0.2 s, then done.
void ZoomHideUI(SceneObject* node, std::function<void()> done);
}  // namespace MotionEffects
