#pragma once
// Start-up task: initialises the live-event service (ends a mode switch's
// wait for the restart, draws the A/B group once) and completes.
#include <memory>

#include "kernel/tasks/Task.h"

namespace quorvanta {

class IdleEventSystem;

class TaskInitializeIdleEventSystem : public kernel::Task {
public:
    std::shared_ptr<IdleEventSystem> idleEventSystem;

    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;
};

}  // namespace quorvanta
