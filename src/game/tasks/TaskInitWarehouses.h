#pragma once
// The game's start-up task for its own warehouses: it empties the player's
// statistics registry, rebuilds the sales warehouse and completes. From then
// on, every successful gacha call and every EventRefreshWarehouses on the
// global bus registers the statistics records not registered yet, so the
// registry fills at the first of them after start-up.
//
// (The framework's task of the same name, game::TaskInitWarehouses, builds
// the generic warehouses.)
#include <memory>

#include "data/ISalesSystem.h"
#include "game/model/EventRefreshWarehouses.h"
#include "game/model/GameDynamicModel.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/tasks/Task.h"
#include "server/calls/CallRecords.h"

namespace quorvanta {

class TaskInitWarehouses : public kernel::Task {
public:
    std::shared_ptr<GameDynamicModel> gameDynamicModel;  // the local player's
    std::shared_ptr<corebase::ISalesSystem> salesSystem;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;

    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;
    // The handlers stay for the task's life; they go with it.
    void OnDestroy() override;

    void RefreshMainWarehouse();

private:
    void OnGachaCallSuccessful(const server::EventGachaCallSuccessful&) { RefreshMainWarehouse(); }
    void OnRefreshWarehouses(const EventRefreshWarehouses&) { RefreshMainWarehouse(); }
    kernel::BusConnection gachaConnection_;
    kernel::BusConnection refreshConnection_;
};

}  // namespace quorvanta
