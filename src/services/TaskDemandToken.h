#pragma once
// Start-up task: asks the push-token service for the notification permission
// and a push token by publishing EventRequestToken on the global bus, and
// completes at once, so nothing that waits for it is held up.
#include <memory>

#include "kernel/bus/MessageBus.h"
#include "kernel/tasks/Task.h"

namespace services {

class TaskDemandToken : public kernel::Task {
public:
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;

    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;
};

}  // namespace services
