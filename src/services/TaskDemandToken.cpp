/*
 * Picks up the message bus when injected and sends one token request over it on start, finishing
 * even when no bus is bound.
 */
#include "services/TaskDemandToken.h"

#include "server/account/PushTokenRequestService.h"

namespace services {

void TaskDemandToken::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
}

void TaskDemandToken::DoStart() {
    if (messageBus) messageBus->Notify(server::EventRequestToken{});
    Complete();
}

}  // namespace services
