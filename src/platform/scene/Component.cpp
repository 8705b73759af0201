/*
 * Keeps a component's enabled state and the routines it owns. Changes of state go through
 * RefreshEnabledState, which compares the wanted state with the last one reported, so OnEnable and
 * OnDisable alternate. Stopping a routine marks its shared state and destroys its frames, unless
 * it is running at that moment, when only the mark is set.
 */
#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/LiveComponents.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {
// Gives name() something to return a reference to when there is no owner.
const std::string kNoName;
}

Component::Component() = default;

Component::~Component() {
    if (live_) live_->Remove(this);  // deleted with its object, outside the engine's destroy
    for (auto& r : routines_) {
        r->stopped = true;
        if (!r->running) r->DestroyFrames();
    }
}

const std::string& Component::name() const { return owner_ ? owner_->name() : kNoName; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    RefreshEnabledState();
}

void Component::RefreshEnabledState() {
    // Before Awake no hook of the pair is called, so OnEnable can't come ahead of it.
    if (!awoken_ || destroyed_) return;
    bool want = isActiveAndEnabled();
    if (want == enabledState_) return;
    // Set before the hook, so a SetEnabled call made inside it compares with the new state.
    enabledState_ = want;
    if (want)
        OnEnable();
    else
        OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine) return {};
    if (destroyed_ || !owner_ || !owner_->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" + name() + "' is inactive");
        return {};
    }
    // Forget routines that have ended so the list stays short.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& r) { return r->done || r->stopped; }),
                    routines_.end());
    auto state = std::make_shared<RoutineState>();
    state->owner = this;
    state->root = routine.Release();
    state->root.promise().state = state.get();
    state->leaf = state->root;
    // Listed before the engine starts it, so a StopAllRoutines call from its first stretch finds
    // it.
    routines_.push_back(state);
    Engine::Current().StartRoutine(state);
    return RoutineHandle(state);
}

void Component::StopRoutine(RoutineHandle& handle) {
    // Another component's routine is left running, though the handle is reset either way.
    if (auto s = handle.Lock(); s && s->owner == this) {
        s->stopped = true;
        if (!s->running) s->DestroyFrames();
    }
    handle.Reset();
}

void Component::StopAllRoutines() {
    // Moved out first, so that code run while frames are destroyed can't change the list being
    // walked.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& r : routines) {
        r->stopped = true;
        if (!r->running) r->DestroyFrames();
    }
}

void Component::Deserialize(SceneFields& /*fields*/) {}

}  // namespace platform
