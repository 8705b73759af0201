/*
 * Resets the player's registry, subscribes to the two events that fill it again and rebuilds the
 * sales warehouse, in that order. Both event handlers end in RefreshMainWarehouse.
 */
#include "game/tasks/TaskInitWarehouses.h"
#include "platform/core/Misuse.h"

#include <stdexcept>

namespace quorvanta {

void TaskInitWarehouses::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    gameDynamicModel = container.TryResolve<GameDynamicModel>("localplayer");
    salesSystem = container.TryResolve<corebase::ISalesSystem>();
    messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
}

void TaskInitWarehouses::DoStart() {
    // If one of the three is missing, Complete is not reached.
    if (!gameDynamicModel || !salesSystem || !messageBus)
        return platform::Misuse(name() +
                                ": bind the local player's GameDynamicModel (DIGameProjectInstaller), ISalesSystem "
                                "(DISalesInstaller) and the message bus");
    gameDynamicModel->Init();
    // A second start of the list keeps the one subscription of each.
    if (!gachaConnection_.Connected())
        gachaConnection_ =
            messageBus
                ->ConnectToGlobalBus<server::EventGachaCallSuccessful, &TaskInitWarehouses::OnGachaCallSuccessful>(this);
    if (!refreshConnection_.Connected())
        refreshConnection_ =
            messageBus->ConnectToGlobalBus<EventRefreshWarehouses, &TaskInitWarehouses::OnRefreshWarehouses>(this);
    salesSystem->RefreshWarehouses();
    Complete();
}

// The handlers are bound to this object, so both are dropped before the base class tears down.
void TaskInitWarehouses::OnDestroy() {
    gachaConnection_.Disconnect();
    refreshConnection_.Disconnect();
    Task::OnDestroy();
}

// Needs the model: the handlers are connected only after DoStart has checked it, but a direct
// caller must make sure it is set.
void TaskInitWarehouses::RefreshMainWarehouse() { gameDynamicModel->RefreshWarehouses(); }

}  // namespace quorvanta
