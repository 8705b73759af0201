#pragma once
// Frame routines: C++20 coroutines resumed by the engine's frame loop.
//
//   Routine Blink(Light* l) {
//       while (true) { l->Toggle(); co_await WaitSeconds(0.5f); }
//   }
//   component->StartRoutine(Blink(light));
//
// A routine belongs to the component that started it: stopping the component,
// or destroying its object, destroys the routine. Awaiting another Routine runs
// it at once, nested; the outer one goes on in the frame the inner one ends.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await child` runs the child nested in the current routine.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() & noexcept { return {handle_}; }
    NestedAwaiter operator co_await() && noexcept { return {handle_}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame };

// Book-keeping of one started (top-level) routine and its nested chain.
struct RoutineState {
    Component* owner = nullptr;
    Routine::Handle root;
    Routine::Handle leaf;
    WaitKind wait = WaitKind::None;
    long long resumeFrame = 0;  // earliest frame in which it may resume
    double until = 0;           // for timed waits
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;
    bool done = false;

    ~RoutineState();
    void DestroyFrames();
};

// A weak handle to a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    // True while the routine has neither ended nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }
    void Reset() { state_.reset(); }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
void Suspend(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate);
}

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

struct WaitSecondsAwaiter {
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(h, realtime ? WaitKind::SecondsRealtime : WaitKind::Seconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

// The awaiter owns its predicate through a plain pointer, so it stays
// trivially destructible: GCC 12 may destroy co_await temporaries twice.
struct WaitUntilAwaiter {
    std::function<bool()>* predicate;
    bool await_ready() const {
        if (!(*predicate)()) return false;  // tested at once, then once per frame
        delete predicate;
        return true;
    }
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(h, WaitKind::Until, 0, std::move(*predicate));
        delete predicate;
    }
    void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::EndOfFrame, 0, {}); }
    void await_resume() const noexcept {}
};

static_assert(std::is_trivially_destructible_v<WaitUntilAwaiter>);

inline NextFrameAwaiter NextFrame() { return {}; }
// Waits on scaled game time; never resumes in the frame it was asked in.
inline WaitSecondsAwaiter WaitSeconds(double seconds) { return {seconds, false}; }
inline WaitSecondsAwaiter WaitSecondsRealtime(double seconds) { return {seconds, true}; }
// GCC 12 destroys the temporaries of a co_await expression twice. A predicate
// that captures only references, pointers or handles is safe inline; one that
// captures an owner (a shared_ptr, a string) must be named first:
//   auto done = WaitUntil([request] { return request->isDone; });
//   co_await done;
template <typename F>
WaitUntilAwaiter WaitUntil(F predicate) {
    return {new std::function<bool()>(std::move(predicate))};
}
template <typename F>
WaitUntilAwaiter WaitWhile(F predicate) {
    return {new std::function<bool()>([p = std::move(predicate)]() mutable { return !p(); })};
}
// Waits until a routine started elsewhere has ended or been stopped.
inline WaitUntilAwaiter WaitFor(RoutineHandle handle) {
    return {new std::function<bool()>([h = std::move(handle)] { return !h.IsRunning(); })};
}
inline EndOfFrameAwaiter EndOfFrame() { return {}; }

}  // namespace platform
