#pragma once
// The start-up task that builds the run-time entities from the static and
// dynamic models once the login has filled them, and registers them in their
// warehouses in an order that lets each kind point at the kinds built before
// it: buildings, items, inventories, characters (the main character last),
// players, arenas, incremental sales, chests; each kind's pending references
// are resolved before the next. Then the sales service rebuilds its
// warehouse and the task completes, in the frame it started.
//
// Every warehouse it fills is emptied first, so running it again rebuilds
// them. A kind whose warehouse (or factory) the game does not bind is left
// out, and so is a kind whose entities point at a kind left out. An item, inventory, character or chest whose definition is missing
// from the static data is skipped (the lookup reports it as "MISSING_STATIC");
// a building is built without one.
#include <memory>

#include "data/Arena.h"
#include "data/Building.h"
#include "data/Character.h"
#include "data/ChestModel.h"
#include "data/Factory.h"
#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "data/ISalesSystem.h"
#include "data/IWarehouse.h"
#include "data/Inventory.h"
#include "data/Item.h"
#include "data/LiveOpsContracts.h"
#include "data/Player.h"
#include "kernel/tasks/Task.h"

namespace game {

class TaskInitWarehouses : public kernel::Task {
public:
    // The local player's dynamic model is the one bound under this identifier.
    static constexpr const char* kLocalPlayer = "localplayer";

    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;

    void InitCharacterWarehouse(corebase::IGameDynamicModel& dynamicModel,
                                corebase::IGameStaticModel& staticModel,
                                corebase::IWarehouse<corebase::Character>& characterWarehouse,
                                corebase::ICharacterFactory& characterFactory);
    void InitCharacter(const std::shared_ptr<corebase::CharacterDynamicModel>& record,
                       corebase::IGameStaticModel& staticModel,
                       corebase::IWarehouse<corebase::Character>& characterWarehouse,
                       corebase::ICharacterFactory& characterFactory);

private:
    void InitBuildings();
    void InitItems();
    void InitInventories();
    void InitPlayers();
    void InitArenas();
    void InitIncrementalSales();
    void InitChests();

    kernel::DiContainer* container_ = nullptr;
    std::shared_ptr<corebase::IGameDynamicModel> dynamicModel_;
    std::shared_ptr<corebase::IGameStaticModel> staticModel_;
    std::shared_ptr<corebase::IWarehouse<corebase::Building>> buildings_;
    std::shared_ptr<corebase::IWarehouse<corebase::Character>> characters_;
    std::shared_ptr<corebase::IWarehouse<corebase::Inventory>> inventories_;
    std::shared_ptr<corebase::IWarehouse<corebase::Item>> items_;
    std::shared_ptr<corebase::IWarehouse<corebase::Player>> players_;
    std::shared_ptr<corebase::IWarehouse<corebase::Arena>> arenas_;
    std::shared_ptr<corebase::IWarehouse<corebase::IIncrementalSale>> incrementalSales_;
    std::shared_ptr<corebase::IWarehouse<corebase::ChestModel>> chests_;
    std::shared_ptr<corebase::ISalesSystem> salesSystem_;
    std::shared_ptr<corebase::IFactory<corebase::IIncrementalSale>> incrementalSaleFactory_;
    std::shared_ptr<corebase::ICharacterFactory> characterFactory_;
    std::shared_ptr<corebase::IFactory<corebase::ChestModel>> chestFactory_;
};

}  // namespace game
