// Timed routines as C++20 coroutines. A routine is started by a component, resumed by the world
// once per frame when what it waits for has happened, and stopped when its component is
// deactivated or destroyed.
//
//   Routine Blink(Component& self) {
//       co_await WaitSeconds{0.5f};      // game time: frozen by a time scale of 0
//       co_await WaitRealSeconds{1.f};   // real time: runs on in a pause
//       co_await NextFrame{};
//       co_await Until{[&] { return ready; }};
//       co_await OtherRoutine();         // runs the child to completion first
//   }
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace sg::platform {

class World;
class RoutineScheduler;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, GameTime, RealTime, Predicate, Child } kind = Kind::Frame;
    double until = 0;            // GameTime / RealTime: resume when the clock reaches this
    uint64_t frame = 0;          // Frame: resume in a frame after this one
    std::function<bool()> pred;  // Predicate: resume once this returns true
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// Shared state of one started routine: the innermost coroutine currently running.
    struct Task {
        Handle leaf;
        World* world = nullptr;
    };

    struct promise_type {
        RoutineWait wait;
        Task* task = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto& p = h.promise();
                if (p.parent) {
                    if (p.task) p.task->leaf = p.parent;
                    return p.parent;  // continue the routine that awaited this one
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_h); }
    bool Done() const { return !_h || _h.done(); }
    Handle Release() { return std::exchange(_h, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        auto& pp = parent.promise();
        pp.wait.kind = RoutineWait::Kind::Child;
        _h.promise().parent = parent;
        _h.promise().task = pp.task;
        if (pp.task) pp.task->leaf = _h;
        return _h;
    }
    void await_resume() {
        if (_h && _h.promise().error) std::rethrow_exception(_h.promise().error);
    }

private:
    void Destroy() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

namespace detail {
/// Clock values the awaiters read; set by the world that runs the routine.
double CurrentGameTime(World* w);
double CurrentRealTime(World* w);
uint64_t CurrentFrame(World* w);
}  // namespace detail

/// Base of the simple awaiters: they fill in the wait of the routine that awaits them.
template <class Derived>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        static_cast<Derived*>(this)->Fill(p.wait, p.task ? p.task->world : nullptr);
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled by the time scale).
struct WaitSeconds : WaitAwaiter<WaitSeconds> {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    void Fill(RoutineWait& w, World* world) const {
        w.kind = RoutineWait::Kind::GameTime;
        w.until = detail::CurrentGameTime(world) + seconds;
    }
};

/// Waits `seconds` of real time, independent of the time scale.
struct WaitRealSeconds : WaitAwaiter<WaitRealSeconds> {
    explicit WaitRealSeconds(double s) : seconds(s) {}
    double seconds;
    void Fill(RoutineWait& w, World* world) const {
        w.kind = RoutineWait::Kind::RealTime;
        w.until = detail::CurrentRealTime(world) + seconds;
    }
};

/// Waits until the next frame.
struct NextFrame : WaitAwaiter<NextFrame> {
    void Fill(RoutineWait& w, World* world) const {
        w.kind = RoutineWait::Kind::Frame;
        w.frame = detail::CurrentFrame(world);
    }
};

/// Waits until a condition holds; checked once per frame.
struct Until : WaitAwaiter<Until> {
    explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const { return pred && pred(); }
    void Fill(RoutineWait& w, World*) {
        w.kind = RoutineWait::Kind::Predicate;
        w.pred = std::move(pred);
    }
};

}  // namespace sg::platform
