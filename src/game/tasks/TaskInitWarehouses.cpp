#include "game/tasks/TaskInitWarehouses.h"

#include <stdexcept>

namespace quorvanta {

void TaskInitWarehouses::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    gameDynamicModel = container.TryResolve<GameDynamicModel>("localplayer");
    salesSystem = container.TryResolve<corebase::ISalesSystem>();
    messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
}

void TaskInitWarehouses::DoStart() {
    if (!gameDynamicModel || !salesSystem || !messageBus)
        throw std::logic_error(name() +
                               ": bind the local player's GameDynamicModel (DIGameProjectInstaller), ISalesSystem "
                               "(DISalesInstaller) and the message bus");
    gameDynamicModel->Init();
    if (!subscribed_) {  // a second start of the list keeps the one subscription
        messageBus->SubscribeToGlobalBus<server::EventGachaCallSuccessful, &TaskInitWarehouses::OnGachaCallSuccessful>(
            this);
        messageBus->SubscribeToGlobalBus<EventRefreshWarehouses, &TaskInitWarehouses::OnRefreshWarehouses>(this);
        subscribed_ = true;
    }
    salesSystem->RefreshWarehouses();
    Complete();
}

void TaskInitWarehouses::OnDestroy() {
    if (messageBus && subscribed_) {
        messageBus
            ->UnSubscribeFromGlobalBus<server::EventGachaCallSuccessful, &TaskInitWarehouses::OnGachaCallSuccessful>(
                this);
        messageBus->UnSubscribeFromGlobalBus<EventRefreshWarehouses, &TaskInitWarehouses::OnRefreshWarehouses>(this);
    }
    subscribed_ = false;
    Task::OnDestroy();
}

void TaskInitWarehouses::RefreshMainWarehouse() { gameDynamicModel->RefreshWarehouses(); }

}  // namespace quorvanta
