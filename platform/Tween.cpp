/*
 * Runs tweens from one list that Tick advances. The builders in Tween wrap a start reader and a
 * setter into an entry, and TweenRef finds that entry again by id to configure it. Each tick uses
 * up the delay, reads the start value once, hands eased progress to the setter, then runs the
 * completion. Finished or killed entries are only marked dead and are erased after the loop, so
 * lookups and counts must skip them.
 */
#include "platform/Tween.h"

#include <tweeny/tweeny.h>

#include <vector>

#include "platform/SceneObject.h"

namespace {
struct Entry {
    TweenId id = 0;
    ObjectHandle target;
    std::function<void(float)> apply;  ///< takes the eased progress 0..1
    std::function<void()> onComplete;
    std::function<void()> begin;       ///< reads the start value when the tween starts moving
    float duration = 0;
    float elapsed = 0;
    float delay = 0;
    bool unscaled = false;
    bool started = false;
    bool dead = false;
    // The curve is read by fraction, so its length of 1000 does not time the tween; duration does.
    tweeny::tween<float> curve = tweeny::from(0.0f).to(1.0f).during(1000);
};
std::vector<Entry> g_tweens;
TweenId g_nextId = 1;

// The pointer holds only until g_tweens grows or is erased from. Dead entries are not found, so
// configuring a finished tween does nothing.
Entry* FindEntry(TweenId id) {
    // Newest first: configuring right after creation is the common case.
    for (auto it = g_tweens.rbegin(); it != g_tweens.rend(); ++it)
        if (it->id == id && !it->dead) return &*it;
    return nullptr;
}

// Hands back an id rather than a pointer, because the vector may move its entries when it grows.
// Ids start at 1 and are not reused.
TweenRef Add(SceneObject* target, float duration, std::function<void()> begin, std::function<void(float)> apply) {
    Entry e;
    e.id = g_nextId++;
    e.target = ObjectHandle(target);
    e.duration = duration;
    e.begin = std::move(begin);
    e.apply = std::move(apply);
    g_tweens.push_back(std::move(e));
    return TweenRef(g_tweens.back().id);
}

// OutBack passes 1 before settling, so setters must accept progress outside 0..1.
void SetCurveEase(tweeny::tween<float>& t, Ease ease) {
    switch (ease) {
        case Ease::Linear: t.via(tweeny::easing::linear); break;
        case Ease::InQuad: t.via(tweeny::easing::quadraticIn); break;
        case Ease::OutQuad: t.via(tweeny::easing::quadraticOut); break;
        case Ease::InOutQuad: t.via(tweeny::easing::quadraticInOut); break;
        case Ease::OutBack: t.via(tweeny::easing::backOut); break;
        case Ease::OutCubic: t.via(tweeny::easing::cubicOut); break;
        case Ease::InCubic: t.via(tweeny::easing::cubicIn); break;
        case Ease::OutBounce: t.via(tweeny::easing::bounceOut); break;
        case Ease::InOutSine: t.via(tweeny::easing::sinusoidalInOut); break;
    }
}
}  // namespace

TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    if (auto* e = FindEntry(id_)) e->onComplete = std::move(fn);
    return *this;
}

TweenRef& TweenRef::SetEase(Ease ease) {
    if (auto* e = FindEntry(id_)) SetCurveEase(e->curve, ease);
    return *this;
}

TweenRef& TweenRef::SetUnscaled(bool unscaled) {
    if (auto* e = FindEntry(id_)) e->unscaled = unscaled;
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    if (auto* e = FindEntry(id_)) e->delay = seconds;
    return *this;
}

namespace Tween {
// The reader and the setter are separate closures, so they share the start value through a
// shared_ptr. It is read when the delay has run out, not at creation: from x 10 to 30, progress
// 0.5 gives 20.
TweenRef MoveLocal(SceneObject* target, Vec3 to, float duration) {
    auto from = std::make_shared<Vec3>();
    ObjectHandle h(target);
    return Add(target, duration, [h, from] { if (auto* o = h.get()) *from = o->localPosition; },
               [h, from, to](float t) {
                   if (auto* o = h.get()) o->localPosition = *from + (to - *from) * t;
               });
}

TweenRef Move(SceneObject* target, Vec3 to, float duration) {
    auto from = std::make_shared<Vec3>();
    ObjectHandle h(target);
    return Add(target, duration, [h, from] { if (auto* o = h.get()) *from = o->Position(); },
               [h, from, to](float t) {
                   if (auto* o = h.get()) o->SetPosition(*from + (to - *from) * t);
               });
}

TweenRef Scale(SceneObject* target, Vec3 to, float duration) {
    auto from = std::make_shared<Vec3>();
    ObjectHandle h(target);
    return Add(target, duration, [h, from] { if (auto* o = h.get()) *from = o->localScale; },
               [h, from, to](float t) {
                   if (auto* o = h.get()) o->localScale = *from + (to - *from) * t;
               });
}

TweenRef ScaleX(SceneObject* target, float to, float duration) {
    auto from = std::make_shared<float>();
    ObjectHandle h(target);
    return Add(target, duration, [h, from] { if (auto* o = h.get()) *from = o->localScale.x; },
               [h, from, to](float t) {
                   if (auto* o = h.get()) o->localScale.SetX(*from + (to - *from) * t);
               });
}

TweenRef Value(SceneObject* target, float from, float to, float duration, std::function<void(float)> onUpdate) {
    return Add(target, duration, nullptr, [=](float t) { if (onUpdate) onUpdate(from + (to - from) * t); });
}

// With zero seconds, fn still waits for the next Tick rather than running here.
TweenRef Delay(SceneObject* target, float seconds, std::function<void()> fn) {
    TweenRef r = Add(target, seconds, nullptr, nullptr);
    r.OnComplete(std::move(fn));
    return r;
}

void Kill(TweenId id, bool complete) {
    Entry* e = FindEntry(id);
    if (!e) return;
    e->dead = true;
    if (complete && e->target.get()) {
        if (e->apply) e->apply(1.0f);
        if (e->onComplete) {
            auto fn = e->onComplete;
            fn();
        }
    }
}

// Runs no completions, and only marks entries, so the list keeps its size until Tick erases them.
void KillAll(const SceneObject* target) {
    ObjectHandle h(target);
    for (auto& e : g_tweens)
        if (e.target == h) e.dead = true;
}

bool IsActive(TweenId id) { return FindEntry(id) != nullptr; }

size_t Count() {
    size_t n = 0;
    for (auto& e : g_tweens)
        if (!e.dead) ++n;
    return n;
}

void Tick(float scaledDt, float unscaledDt) {
    // Completion callbacks may start tweens: those join the next tick.
    size_t n = g_tweens.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = &g_tweens[i];
        if (e->dead) continue;
        if (!e->target.get()) {
            e->dead = true;
            continue;
        }
        float dt = e->unscaled ? unscaledDt : scaledDt;
        if (e->delay > 0) {
            e->delay -= dt;
            if (e->delay > 0) continue;
            // The part of the tick left after the delay counts as movement: a delay of 0.010 and a
            // tick of 0.016 leave 0.006.
            dt = -e->delay;
            e->delay = 0;
        }
        if (!e->started) {
            e->started = true;
            if (e->begin) e->begin();
        }
        e->elapsed += dt;
        // Summed ticks fall a hair short of round durations: count that as done.
        float p = e->duration > 0 && e->elapsed < e->duration - 1e-5f ? e->elapsed / e->duration : 1.0f;
        if (e->apply) e->apply(e->curve.seek(p));
        if (p >= 1.0f) {
            // Marked dead before the callback runs, so IsActive is already false inside it.
            e->dead = true;
            // A copy, because the callback may add tweens, and a growing vector would move the
            // entry that holds the function.
            auto fn = e->onComplete;
            if (fn) fn();
        }
    }
    std::erase_if(g_tweens, [](const Entry& e) { return e.dead; });
}

void Clear() { g_tweens.clear(); }
}  // namespace Tween
