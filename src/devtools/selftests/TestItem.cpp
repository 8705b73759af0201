/*
 * Runs a chain of item operations on a new player's inventories, comparing the slots after each
 * move, swap and removal. DoTest resolves the services, has InitWarehouses build the runtime
 * objects, picks the two inventories the steps share and then awaits the steps in order. A step
 * reports trouble through Fail and returns, and DoTest reads _failed to stop the chain. The order
 * matters: the improvement works on the item that the crafting step made, and the slot steps rely
 * on the inventories that TestMove has checked.
 */
#include "devtools/selftests/TestItem.h"

#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "data/IWarehouse.h"
#include "devtools/selftests/IntegrationTest.h"
#include "devtools/selftests/SelfTestLogin.h"
#include "devtools/selftests/Test.h"
#include "modules/inventories/Inventory.h"
#include "modules/items/Item.h"
#include "modules/items/ItemSystem.h"
#include "server/account/CallUserRegisterLogin.h"
#include "server/protocol/ErrorCodes.h"

namespace devtools {

platform::Routine TestItem::DoTest() {
    _itemSystem = _container->Resolve<modules::ItemSystem>();
    _itemWarehouse = _container->Resolve<corebase::IWarehouse<corebase::Item>>();
    _inventoryWarehouse = _container->Resolve<corebase::IWarehouse<corebase::Inventory>>();
    _gameDynamicModel = _container->Resolve<corebase::IGameDynamicModel>("localplayer");
    _gameStaticModel = _container->Resolve<corebase::IGameStaticModel>();
    // The warehouses must be filled first, since the lookups below search what this call
    // registers.
    InitWarehouses();
    // The player's record is found by template id, and the record's own id then leads to the
    // runtime object. A missing record leaves the member null, which TestMove reports.
    for (const char* templateId : {"PLAYERBASE", "EQUIPMENT"}) {
        auto record = _gameDynamicModel->GetInventoryByTemplateId(templateId);
        auto found = record ? modules::Inventory::Of(_inventoryWarehouse->Find(record->id)) : nullptr;
        (std::string(templateId) == "PLAYERBASE" ? inventory : equipment) = found;
    }
    co_await TestCraftItem();
    // Ending a step's routine does not end this one, so the flag is read after each step;
    // otherwise later steps would work on slots that a failed one left in an unexpected state.
    if (_failed) co_return;
    co_await TestMove();
    if (_failed) co_return;
    co_await TestSwap();
    if (_failed) co_return;
    co_await TestRemove();
    if (_failed) co_return;
    co_await TestImprove();
    if (_failed) co_return;
    // The last wait leaves time for a late sync error to fail the test before it is passed.
    co_await platform::WaitSeconds(1);
    IntegrationTest::Pass();
}

// Joins each player record with its static template in a runtime object registered under the
// record's id. Items are registered and resolved before the inventories, because an inventory's
// Init is given the item warehouse.
void TestItem::InitWarehouses() {
    for (const auto& id : _gameDynamicModel->Items()) {
        auto record = _gameDynamicModel->GetItem(id);
        // The loop relies on receiving a new object at each turn; a shared one would end up
        // registered under every id.
        auto item = _container->Resolve<modules::Item>();
        item->Init(_gameStaticModel->GetItem(record->templateId), record);
        _itemWarehouse->Register(id, item);
    }
    _itemWarehouse->ResolvePending();
    for (const auto& id : _gameDynamicModel->Inventories()) {
        auto record = _gameDynamicModel->GetInventory(id);
        auto inventoryOf = _container->Resolve<modules::Inventory>();
        inventoryOf->Init(_gameStaticModel->GetInventory(record->templateId), record, _itemWarehouse,
                          _gameDynamicModel);
        _inventoryWarehouse->Register(id, inventoryOf);
    }
    _inventoryWarehouse->ResolvePending();
}

platform::Routine TestItem::TestCraftItem() {
    // This inventory is looked up by its id, unlike the two in DoTest, which are found by template
    // id.
    auto crafting = modules::Inventory::Of(_inventoryWarehouse->Find("CRAFTING"));
    if (!crafting) {
        Fail("TestCraftItem error: the account has no inventory CRAFTING");
        co_return;
    }
    auto definition = _gameStaticModel->GetItem("ITEM_CRAFTING_2");
    // Without a static definition the literal id is passed, so a refusal comes back as a code
    // instead of a null access here.
    const int code = _itemSystem->CraftItem(definition ? definition->id : std::string("ITEM_CRAFTING_2"), crafting,
                                            nullptr, 1);
    if (code != server::ErrorCodes::ItemsNone) {
        Fail("TestCraftItem error: " + std::to_string(code));
        co_return;
    }
    co_await platform::WaitSeconds(0.5);
}

platform::Routine TestItem::TestMove() {
    // TestSwap and TestRemove use the base inventory without a check of their own; they run after
    // this one has passed.
    if (!inventory || !equipment) {
        Fail("TestMove error: the account has no PLAYERBASE or EQUIPMENT inventory");
        co_return;
    }
    // The item is taken before the move so that the same object can be looked for afterwards. If
    // base slot 0 is empty, kept is null and the comparison fails the step even when the move
    // returned no error.
    auto kept = inventory->GetItemBySlotPosition(0);
    const int code = _itemSystem->Move(inventory->Id(), 0, equipment->Id(), 2);
    if (code != server::ErrorCodes::ItemsNone) {
        Fail("TestMove error: " + std::to_string(code));
        co_return;
    }
    co_await platform::WaitSeconds(0.2);
    if (!kept || equipment->GetItemBySlotPosition(2) != kept) Fail("TestMove not same item");
    co_await platform::WaitSeconds(0.2);
}

platform::Routine TestItem::TestSwap() {
    // The check follows the item that leaves slot 1 and expects it in slot 3; an empty slot 1
    // fails the step.
    auto kept = inventory->GetItemBySlotPosition(1);
    const int code = _itemSystem->Swap(inventory->Id(), 1, 3);
    if (code != server::ErrorCodes::ItemsNone) {
        Fail("TestSwap error: " + std::to_string(code));
        co_return;
    }
    co_await platform::WaitSeconds(0.2);
    if (!kept || inventory->GetItemBySlotPosition(3) != kept) Fail("TestSwap not same item");
    co_await platform::WaitSeconds(0.2);
}

platform::Routine TestItem::TestRemove() {
    auto held = inventory->GetItemBySlotPosition(2);
    // The full quantity is removed so that the slot ends up empty: a stack of 5 asks for 5, while
    // asking for 4 would leave one behind. The two earlier steps do not touch base slot 2. An
    // empty slot asks for 0 and leaves the verdict to the item system.
    const int code = _itemSystem->Remove(inventory->Id(), 2, held ? held->Quantity() : 0);
    if (code != server::ErrorCodes::ItemsNone) {
        Fail("TestRemove error: " + std::to_string(code));
        co_return;
    }
    co_await platform::WaitSeconds(0.2);
    if (inventory->GetItemBySlotPosition(2)) Fail("TestRemove item still in slot 2");
    co_await platform::WaitSeconds(0.2);
}

platform::Routine TestItem::TestImprove() {
    auto crafting = modules::Inventory::Of(_inventoryWarehouse->Find("CRAFTING"));
    auto item = crafting ? crafting->GetItemBySlotPosition(0) : nullptr;
    // A missing inventory or item is turned into an error code, so the check below returns before
    // item is dereferenced.
    const int code = item ? _itemSystem->ImproveItem(item->Id(), crafting, nullptr)
                          : static_cast<int>(server::ErrorCodes::ItemsInvalidInstanceId);
    if (code != server::ErrorCodes::ItemsNone) {
        Fail("TestImprove error: " + std::to_string(code));
        co_return;
    }
    co_await platform::WaitSeconds(0.5);
    if (item->Level() != 2) Fail("TestImprove item level should be 2");
}

}  // namespace devtools
