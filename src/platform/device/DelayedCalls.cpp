/*
 * Holds posted calls and runs the due ones, in posting order, from a per-frame callback.
 */
#include "platform/device/DelayedCalls.h"

#include "platform/core/Engine.h"

namespace platform {

DelayedCalls::DelayedCalls(Engine& engine)
    : engine_(engine), callback_(engine.AddFrameCallback(Engine::FramePhase::Input, [this] { RunDue(); })) {}

// The callback captures this, so it must not outlive the object.
DelayedCalls::~DelayedCalls() { engine_.RemoveFrameCallback(callback_); }

void DelayedCalls::Post(double delaySeconds, std::function<void()> call) {
    if (!call) return;
    // A negative delay counts as 0; the frame number then holds the call back until a later frame.
    pending_.push_back({engine_.unscaledTime() + (delaySeconds > 0 ? delaySeconds : 0), engine_.frameCount(),
                        std::move(call)});
}

void DelayedCalls::RunDue() {
    const double now = engine_.unscaledTime();
    const long long frame = engine_.frameCount();
    // Due calls are moved out first, because one that posts again would change pending_ during the
    // loop.
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Never in the frame it was posted in, and only once its time has come.
        if (it->postedFrame < frame && it->due <= now + 1e-6) {
            due.push_back(std::move(it->call));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& call : due) call();
}

}  // namespace platform
