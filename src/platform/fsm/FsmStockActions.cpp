/*
 * Counts a copy of the wait time down by each frame's delta, restarting at every entry; zero or
 * less finishes on entry.
 */
#include "platform/fsm/FsmStockActions.h"

#include "platform/core/Engine.h"
#include "platform/fsm/FsmActionRegistry.h"

namespace platform {

void FsmWait::OnEnter() {
    left_ = time;
    if (left_ <= 0) Finish();
}

void FsmWait::OnUpdate() {
    left_ -= Engine::Current().deltaTime();
    if (left_ <= 0) Finish();
}

void RegisterStockActions(FsmActionRegistry& registry) { registry.Register<FsmWait>("Wait"); }

}  // namespace platform
