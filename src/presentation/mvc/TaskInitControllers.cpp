/*
 * Hands the container's pooled-by-type controller its initialisation, then reports the task as
 * done.
 */
#include "presentation/mvc/TaskInitControllers.h"

#include "platform/core/Log.h"

namespace game {

void TaskInitControllers::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    pooledByTypeController = container.TryResolve<presentation::PooledByTypeController>();
}

void TaskInitControllers::DoStart() {
    dontRunAgain = true;
    if (pooledByTypeController)
        pooledByTypeController->Initialize();
    else
        platform::Log::Error("TaskInitControllers: no PooledByTypeController is bound");
    // Reached on both paths, so a missing controller is logged and the task still completes.
    Complete();
}

}  // namespace game
