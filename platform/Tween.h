#pragma once
#include <cstdint>
#include <functional>

#include "platform/Math.h"

class SceneObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, OutCubic, InCubic, OutBounce, InOutSine };

using TweenId = uint64_t;

/// A running tween; configure it right after creating it. Tweens own nothing: each holds a
/// handle to its target and drops out silently (no completion) once the target is destroyed.
class TweenRef {
public:
    explicit TweenRef(TweenId id) : id_(id) {}
    TweenRef& OnComplete(std::function<void()> fn);
    TweenRef& SetEase(Ease ease);
    /// Runs on unscaled time (ignores the time scale).
    TweenRef& SetUnscaled(bool unscaled = true);
    TweenRef& SetDelay(float seconds);
    TweenId id() const { return id_; }

private:
    TweenId id_;
};

/// Moves, scales and counts values over a duration, driven by the tick's frame time.
namespace Tween {
TweenRef MoveLocal(SceneObject* target, Vec3 to, float duration);
TweenRef Move(SceneObject* target, Vec3 worldTo, float duration);
TweenRef Scale(SceneObject* target, Vec3 to, float duration);
TweenRef ScaleX(SceneObject* target, float to, float duration);
/// Counts from → to, handing each value to onUpdate. The target only scopes the tween's life.
TweenRef Value(SceneObject* target, float from, float to, float duration, std::function<void(float)> onUpdate);
/// Calls fn after a delay (a tween with nothing to move).
TweenRef Delay(SceneObject* target, float seconds, std::function<void()> fn);

/// Stops a tween; with complete, it jumps to the end and runs its completion.
void Kill(TweenId id, bool complete = false);
void KillAll(const SceneObject* target);
bool IsActive(TweenId id);
size_t Count();

void Tick(float scaledDt, float unscaledDt);
void Clear();
}  // namespace Tween
