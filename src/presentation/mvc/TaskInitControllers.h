#pragma once
// Initialises the scene's pooled-by-type controller, once per application run.
#include <memory>

#include "kernel/tasks/Task.h"
#include "presentation/mvc/PooledByTypeController.h"

namespace game {

class TaskInitControllers : public kernel::Task {
public:
    std::shared_ptr<presentation::PooledByTypeController> pooledByTypeController;
    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;
};

}  // namespace game
