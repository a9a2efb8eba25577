/*
 * Keeps the running coroutines in one list and resumes each when its wait is over. Awaiting a
 * RoutineWait writes the condition into the coroutine's promise; Tick checks it, while
 * end-of-frame waits are left to TickEndOfFrame. Stopping only marks an entry, and Compact
 * destroys marked ones after the pass, so indices hold while routines start or stop others.
 */
#include "platform/Routine.h"

#include <exception>
#include <vector>

#include "platform/Log.h"
#include "platform/Time.h"

namespace {
// The list owns the coroutine frame behind the handle. Copies of an entry share that frame and
// must not destroy it.
struct Entry {
    RoutineId id;
    const Behaviour* owner;
    Routine::Handle handle;
    bool stopped = false;
};
std::vector<Entry> g_entries;
// Starts at 1 because Start returns 0 when nothing is left to run.
RoutineId g_nextId = 1;

// Absorbs rounding: 0.3f is slightly above 0.3, so three ticks of 0.1 leave around 1e-8, which
// would otherwise cost a fourth tick.
constexpr double kEpsilon = 1e-6;

// Also counts the timed waits down, so call it once per entry and tick.
bool IsDue(Routine::promise_type& p, double scaledDt, double unscaledDt, double realDt) {
    using W = Routine::promise_type::Wait;
    if (Time::frameCount <= p.waitFrame) return false;  // a wait counts from the tick after it began
    switch (p.wait) {
        case W::None:
        case W::Frame: return true;
        case W::Scaled: p.remaining -= scaledDt; return p.remaining <= kEpsilon;
        case W::Unscaled: p.remaining -= unscaledDt; return p.remaining <= kEpsilon;
        case W::Real: p.remaining -= realDt; return p.remaining <= kEpsilon;
        // An empty condition counts as met.
        case W::Until: return !p.until || p.until();
        case W::EndOfFrame: return false;
    }
    return false;
}

void Resume(Entry& e) {
    e.handle.resume();
    if (e.handle.done()) e.stopped = true;
}

void Compact() {
    size_t out = 0;
    for (size_t i = 0; i < g_entries.size(); ++i) {
        if (g_entries[i].stopped) {
            g_entries[i].handle.destroy();
        } else {
            g_entries[out++] = g_entries[i];
        }
    }
    g_entries.resize(out);
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    Log::Error("a timed routine threw an exception");
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Leaves the source empty, so its destructor does not destroy the same frame again.
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void RoutineWait::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.remaining = seconds;
    // Lets IsDue skip the current frame: a wait begun in frame 10 is first counted in frame 11.
    p.waitFrame = Time::frameCount;
    p.until = until;
}

RoutineWait WaitSeconds(float s) { return {Routine::promise_type::Wait::Scaled, s, {}}; }
RoutineWait WaitUnscaledSeconds(float s) { return {Routine::promise_type::Wait::Unscaled, s, {}}; }
RoutineWait WaitRealSeconds(float s) { return {Routine::promise_type::Wait::Real, s, {}}; }
RoutineWait NextFrame() { return {Routine::promise_type::Wait::Frame, 0, {}}; }
RoutineWait WaitEndOfFrame() { return {Routine::promise_type::Wait::EndOfFrame, 0, {}}; }
RoutineWait WaitUntil(std::function<bool()> c) { return {Routine::promise_type::Wait::Until, 0, std::move(c)}; }

namespace Routines {
RoutineId Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (h.done()) {  // finished without waiting
        h.destroy();
        return 0;
    }
    RoutineId id = g_nextId++;
    g_entries.push_back({id, owner, h});
    return id;
}

// The frame lives on until Compact, which lets a routine stop itself while it is running.
void Stop(RoutineId id) {
    for (auto& e : g_entries)
        if (e.id == id) e.stopped = true;
}

void StopAll(const Behaviour* owner) {
    for (auto& e : g_entries)
        if (e.owner == owner) e.stopped = true;
}

void Tick(int64_t frame, double scaledDt, double unscaledDt, double realDt) {
    // Routines started while this loop runs wait for the next tick.
    size_t n = g_entries.size();
    for (size_t i = 0; i < n; ++i) {
        if (g_entries[i].stopped) continue;
        if (!IsDue(g_entries[i].handle.promise(), scaledDt, unscaledDt, realDt)) continue;
        Entry e = g_entries[i];  // resuming may start routines and grow the vector
        Resume(e);
        // Writes by index since the vector may have moved, and only to set the mark, so a Stop
        // made during the resume is kept.
        if (e.stopped) g_entries[i].stopped = true;
    }
    Compact();
}

void TickEndOfFrame() {
    size_t n = g_entries.size();
    for (size_t i = 0; i < n; ++i) {
        if (g_entries[i].stopped) continue;
        // The wait's frame is not checked here, so a wait begun in this frame's Tick can end in
        // the same frame.
        if (g_entries[i].handle.promise().wait != Routine::promise_type::Wait::EndOfFrame) continue;
        Entry e = g_entries[i];
        Resume(e);
        if (e.stopped) g_entries[i].stopped = true;
    }
    Compact();
}

size_t Count() {
    size_t n = 0;
    // Skips stopped entries that Compact has yet to remove.
    for (auto& e : g_entries)
        if (!e.stopped) ++n;
    return n;
}

// Must not be called from inside a routine, as destroying a coroutine that is not suspended is
// undefined.
void Clear() {
    for (auto& e : g_entries) e.handle.destroy();
    g_entries.clear();
}
}  // namespace Routines
