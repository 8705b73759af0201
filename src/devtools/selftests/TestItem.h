#pragma once
// The item system against the game server (scene "TestItem"): registers a
// fresh account, builds the item and inventory warehouses from the player
// records the registration filled, crafts one "ITEM_CRAFTING_2" from the
// materials of the "CRAFTING" inventory and checks the returned code. A
// SyncErrorEvent while it runs (how a server refusal of the mirrored call
// shows) fails it with "Sync error".
#include <memory>
#include <string>

#include "devtools/selftests/SelfTestLogin.h"
#include "platform/core/Routine.h"

namespace corebase {
class IGameDynamicModel;
class IGameStaticModel;
class Item;
class Inventory;
template <typename T>
class IWarehouse;
}  // namespace corebase
namespace modules {
class ItemSystem;
class Inventory;
}  // namespace modules

namespace devtools {

class TestItem : public ServerRoutineTest {
public:
    TestItem() : ServerRoutineTest(true, false) {}

    void InitWarehouses();
    platform::Routine DoTest() override;
    platform::Routine TestCraftItem();

private:
    std::shared_ptr<modules::ItemSystem> _itemSystem;
    std::shared_ptr<corebase::IWarehouse<corebase::Item>> _itemWarehouse;
    std::shared_ptr<corebase::IWarehouse<corebase::Inventory>> _inventoryWarehouse;
    std::shared_ptr<corebase::IGameDynamicModel> _gameDynamicModel;
    std::shared_ptr<corebase::IGameStaticModel> _gameStaticModel;
    // The player's base and equipment inventories (no step of the run uses them).
    std::shared_ptr<modules::Inventory> inventory, equipment;
};

}  // namespace devtools
