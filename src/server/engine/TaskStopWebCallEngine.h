#pragma once
// Stops the server-call engine (its queue and the call in flight) and completes at once.
#include <memory>

#include "kernel/tasks/Task.h"
#include "server/engine/IWebCallEngine.h"

namespace server {

class TaskStopWebCallEngine : public kernel::Task {
public:
    std::shared_ptr<IWebCallEngine> webEngine;
    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;
};

}  // namespace server
