/*
 * Looks the engine up as optional, so the task completes even when the container holds none.
 */
#include "server/engine/TaskStopWebCallEngine.h"

namespace server {

void TaskStopWebCallEngine::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    webEngine = container.TryResolve<IWebCallEngine>();
}

void TaskStopWebCallEngine::DoStart() {
    if (webEngine) webEngine->Stop();
    Complete();
}

}  // namespace server
