#pragma once
// Resumable routines as C++20 coroutines. A function returning Routine may
//   co_await nextFrame();          // resume in the next frame, whatever the time scale
//   co_await seconds(0.2f);        // scaled game time; stands still at time scale 0
//   co_await until([&] { ... });   // checked once a frame from the next frame on
//   co_await Other();              // a nested routine, run to its end
// A routine does nothing until a behaviour starts it (Behaviour::startRoutine);
// then it belongs to that behaviour. Across a wait it keeps Refs, never raw
// pointers to other objects.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

using RoutineId = uint64_t;

struct RoutineWait {
    enum class Kind { None, Frame, Seconds, Until };
    Kind kind = Kind::None;
    uint64_t frame = 0;   // Frame: the frame the wait began in
    double until = 0.0;   // Seconds: scaled time to wake at
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        Handle parent;   // the routine waiting for this one
        Handle child;    // the nested routine this one waits for
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return bool(handle_); }
    // Hands the coroutine frame to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a nested routine starts it at once and resumes the caller in
    // the same frame it ends in; its fault becomes the caller's.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept
        {
            child.promise().parent = parent;
            parent.promise().child = child;
            return child;
        }
        void await_resume() const
        {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() & { return {handle_}; }
    NestedAwaiter operator co_await() && { return {handle_}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void destroy()
    {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

inline std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept
{
    Handle parent = h.promise().parent;
    if (!parent) return std::noop_coroutine();
    parent.promise().child = {};
    return parent;
}

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct SecondsAwaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline NextFrameAwaiter nextFrame() { return {}; }
inline SecondsAwaiter seconds(float s) { return {s}; }
inline UntilAwaiter until(std::function<bool()> predicate) { return {std::move(predicate)}; }

} // namespace eng
