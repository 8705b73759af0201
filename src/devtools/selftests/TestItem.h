#pragma once
// The item system against the game server (scene "TestItem"): registers a
// fresh account, builds the item and inventory warehouses from the player
// records the registration filled, crafts one "ITEM_CRAFTING_2" from the
// materials of the "CRAFTING" inventory and checks the returned code; then,
// on the player's base ("PLAYERBASE") and equipment ("EQUIPMENT")
// inventories, moves the item of base slot 0 to equipment slot 2, swaps base
// slots 1 and 3, removes the whole of base slot 2, and improves the crafted
// item to level 2, checking each result after a short wait. A refused
// operation fails it with its code; a SyncErrorEvent while it runs (how a
// server refusal of a mirrored call shows) fails it with "Sync error".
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
    platform::Routine TestMove();
    platform::Routine TestSwap();
    platform::Routine TestRemove();
    platform::Routine TestImprove();

private:
    std::shared_ptr<modules::ItemSystem> _itemSystem;
    std::shared_ptr<corebase::IWarehouse<corebase::Item>> _itemWarehouse;
    std::shared_ptr<corebase::IWarehouse<corebase::Inventory>> _inventoryWarehouse;
    std::shared_ptr<corebase::IGameDynamicModel> _gameDynamicModel;
    std::shared_ptr<corebase::IGameStaticModel> _gameStaticModel;
    // The player's base and equipment inventories.
    std::shared_ptr<modules::Inventory> inventory, equipment;
};

}  // namespace devtools
