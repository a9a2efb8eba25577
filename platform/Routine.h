#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>

class Behaviour;
using RoutineId = uint64_t;

/// A timed routine: a C++20 coroutine that waits with co_await and resumes in a later tick.
///   Routine DeathRoutine() { co_await WaitSeconds(0.8f); ... }
/// Start it with Behaviour::StartRoutine; it runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        enum class Wait { None, Scaled, Unscaled, Real, Frame, Until, EndOfFrame };
        Wait wait = Wait::None;
        double remaining = 0;
        int64_t waitFrame = 0;  ///< tick in which the wait began (it counts from the next one)
        std::function<bool()> until;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

/// Awaitable that stores its wait in the routine's promise.
struct RoutineWait {
    Routine::promise_type::Wait kind;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Waits this many seconds of scaled game time (stands still while the time scale is 0).
RoutineWait WaitSeconds(float seconds);
/// Waits unscaled seconds (ignores the time scale).
RoutineWait WaitUnscaledSeconds(float seconds);
/// Waits wall-clock seconds; headless, every tick counts as one fixed frame.
RoutineWait WaitRealSeconds(float seconds);
/// Resumes in the next tick.
RoutineWait NextFrame();
/// Resumes at the end of this tick, after routines, tweens and late updates.
RoutineWait WaitEndOfFrame();
/// Checks each tick; resumes in the first tick the condition holds.
RoutineWait WaitUntil(std::function<bool()> condition);

/// The scheduler of every running routine (one per process; driven by Scene::Tick).
namespace Routines {
RoutineId Start(Behaviour* owner, Routine routine);
void Stop(RoutineId id);
void StopAll(const Behaviour* owner);
/// Advances waits by this tick's times and resumes the routines that are due.
void Tick(int64_t frame, double scaledDt, double unscaledDt, double realDt);
void TickEndOfFrame();
size_t Count();
void Clear();
}  // namespace Routines
