/*
 * Passes control between nested coroutines and records what a started routine is waiting for. The
 * state's leaf is the coroutine to resume: awaiting a child moves it down, the child's end moves
 * it back to the parent, and Suspend sets it along with the wait.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"

namespace platform {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->leaf = p.continuation;
        // Returning the handle resumes the parent directly, without nesting another resume call on
        // the stack.
        return p.continuation;
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    cp.state = parent.promise().state;
    cp.continuation = parent;
    if (cp.state) cp.state->leaf = child;
    return child;
}

RoutineState::~RoutineState() { DestroyFrames(); }

void RoutineState::DestroyFrames() {
    predicate = nullptr;
    if (root) {
        // The handles are cleared before destroy, so a second call, even one made by a destructor
        // in the frame, finds nothing left to destroy.
        auto r = root;
        root = {};
        leaf = {};
        r.destroy();
    }
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
}

namespace detail {

void Suspend(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate) {
    RoutineState* state = h.promise().state;
    if (!state) return;
    Engine& engine = Engine::Current();
    state->leaf = h;
    state->wait = kind;
    state->predicate = std::move(predicate);
    state->resumeFrame = engine.frameCount() + 1;
    if (kind == WaitKind::Seconds) state->until = engine.time() + seconds;
    if (kind == WaitKind::SecondsRealtime) state->until = engine.realtimeSinceStartup() + seconds;
    // Replaces the next-frame default set above.
    if (kind == WaitKind::EndOfFrame) state->resumeFrame = engine.EndOfFrameTarget();
}

}  // namespace detail
}  // namespace platform
