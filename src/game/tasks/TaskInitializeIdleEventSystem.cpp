/*
 * Initializes the live-event system during start-up and completes even when none is bound, so its
 * absence does not stall the task.
 */
#include "game/tasks/TaskInitializeIdleEventSystem.h"

#include "game/liveevents/IdleEventSystem.h"

namespace quorvanta {

void TaskInitializeIdleEventSystem::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    idleEventSystem = container.TryResolve<IdleEventSystem>();
}

void TaskInitializeIdleEventSystem::DoStart() {
    if (idleEventSystem) idleEventSystem->Initialize();
    Complete();
}

}  // namespace quorvanta
