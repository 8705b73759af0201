#pragma once
// Start-up task: creates the sale offer the device makes itself. In event
// mode that is the event's sale ("SALE_EVENT") for the event's dates;
// otherwise one sale of the rotation tier "QEVS_SALE_TIER_2", which moves to
// the next sale of the tier every UTC day, and also past every sale the
// player already holds a record of. The offer becomes a sale record of the
// player state and a sale object in the sales warehouse.
//
// The rotation position is kept in the preferences "LastSaleIndex" and
// "LastSaleStartDate" (-1 when none). The search for a free sale stops after
// one full turn of the list: when the player holds a record of every sale of
// the tier, no local sale is made that day.
#include <memory>
#include <string>

#include "data/Factory.h"
#include "data/ISale.h"
#include "data/IWarehouse.h"
#include "kernel/tasks/Task.h"

namespace kernel {
class ITimeProvider;
}
namespace corebase {
class IGameDynamicModel;
}

namespace quorvanta {

class GameStaticModel;
class IGamePreferences;
class IdleEventSystem;
struct SaleTierStaticModel;

class TaskCreateLocalSale : public kernel::Task {
public:
    static constexpr const char* LOCAL_SALE_TIER_ID = "QEVS_SALE_TIER_2";
    static constexpr const char* EVENT_SALE_ID = "SALE_EVENT";
    static constexpr const char* KEY_LAST_SALE_INDEX = "LastSaleIndex";
    static constexpr const char* KEY_LAST_SALE_START_DATE = "LastSaleStartDate";
    static constexpr int kRotationSeconds = 86400;

    // Set by Inject (the local player's dynamic model), or directly.
    std::shared_ptr<GameStaticModel> gameStaticModel;
    std::shared_ptr<corebase::IGameDynamicModel> dynamicModel;
    std::shared_ptr<kernel::ITimeProvider> serverTime;
    std::shared_ptr<corebase::IWarehouse<corebase::ISale>> salesWarehouse;
    std::shared_ptr<corebase::IFactory<corebase::ISale>> saleFactory;
    std::shared_ptr<IdleEventSystem> idleEventSystem;
    std::shared_ptr<IGamePreferences> preferences;

    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;

    // Only in event mode: the event sale with the running event's dates.
    void AddEventSale();
    // The rotating sale of the day.
    void AddNormalSales();
    // The next sale of the tier, starting on the date's UTC day.
    void SetNewSale(const SaleTierStaticModel& tier, int date);

    int lastSaleIndex() const;
    int lastSaleStartDate() const;

private:
    void AddSale(std::shared_ptr<corebase::SaleDynamicModel> record);
    int Now() const;
};

}  // namespace quorvanta
