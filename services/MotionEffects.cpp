#include "services/MotionEffects.h"

#include "platform/Tween.h"

namespace MotionEffects {
void ZoomShowUI(SceneObject* node, std::function<void()> done) {
    // A zoom still running (a hide half way) must not finish after this one and undo it.
    Tween::KillAll(node);
    Tween::ScaleX(node, 1, kZoomSeconds).SetEase(Ease::OutBack).OnComplete(std::move(done));
}

void ZoomHideUI(SceneObject* node, std::function<void()> done) {
    Tween::KillAll(node);
    Tween::ScaleX(node, 0, kZoomSeconds).SetEase(Ease::InQuad).OnComplete(std::move(done));
}
}  // namespace MotionEffects
