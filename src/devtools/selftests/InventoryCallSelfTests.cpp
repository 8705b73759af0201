/*
 * Drives the inventory and item calls and checks the player's records after each reply. Run
 * resolves the clock and the player's model, then registers, and the first step starts from the
 * registration's action. In the inventory test the OK handler of one step starts the next, so a
 * failed check ends the chain, and later steps work on the slots that earlier ones left. The
 * handlers compare live records with copies taken before the call.
 */
#include "devtools/selftests/InventoryCallSelfTests.h"

#include <stdexcept>

#include "data/IGameDynamicModel.h"
#include "devtools/selftests/IntegrationTest.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"
#include "server/ServerTimeController.h"
#include "server/calls/ItemCalls.h"

namespace devtools {

void TestInventory::Run() {
    timeController = Container().Resolve<server::ServerTimeController>();
    dynamicData = Container().Resolve<corebase::IGameDynamicModel>("localplayer");
    Register(TestDevice::kName, true, [this] { DoSwapTest(); });
}

// Passes over ids that give no record, and throws instead of returning null, so the steps can use
// the result unchecked.
std::shared_ptr<corebase::InventoryDynamicModel> TestInventory::InventoryOf(const std::string& templateId) const {
    for (const auto& id : dynamicData->Inventories())
        if (auto inventory = dynamicData->GetInventory(id); inventory && inventory->templateId == templateId)
            return inventory;
    throw std::runtime_error("the account has no inventory of template " + templateId);
}

void TestInventory::DoSwapTest() {
    auto base = InventoryOf("PLAYERBASE");
    // The pointer remembers where the record sits, while the two copies below keep its contents;
    // references would show the new values after the reply.
    const corebase::Slot* keptRecord = &base->GetSlotByPosition(0);
    const corebase::Slot first = base->GetSlotByPosition(0), second = base->GetSlotByPosition(1);
    auto call = Container().Resolve<server::CallSwap>();
    call->Set("SourceInventoryId", base->id);
    call->Set("SoruceSlotID", 1);
    call->Set("TargetSlotID", 0);
    call->Set("Time", timeController->GetServerTimestamp());
    // The handler holds base by value, which keeps the inventory alive until the reply.
    call->Call(
        [this, base, keptRecord, first, second](server::CallBase&) {
            // Notes in the log that the record kept its address; the result does not depend on it.
            if (&base->GetSlotByPosition(0) == keptRecord) platform::Log::Info("Iguales");
            // With item A in slot 0 and B in slot 1 before the call, slot 0 must now read B and
            // slot 1 must read A.
            if (base->GetSlotByPosition(0).itemId == second.itemId && base->GetSlotByPosition(1).itemId == first.itemId)
                DoMoveTest();
            else
                IntegrationTest::Fail();
        },
        Failed());
}

void TestInventory::DoMoveTest() {
    auto base = InventoryOf("PLAYERBASE"), equipment = InventoryOf("EQUIPMENT");
    // After the swap this is the item that began in slot 1; it is copied because the move changes
    // the slot.
    const corebase::Slot moved = base->GetSlotByPosition(0);
    auto call = Container().Resolve<server::CallMove>();
    call->Set("SourceInventoryId", base->id);
    call->Set("TargetInventoryId", equipment->id);
    call->Set("SoruceSlotID", 0);
    call->Set("TargetSlotID", 1);
    call->Set("Time", timeController->GetServerTimestamp());
    call->Call(
        [this, equipment, moved](server::CallBase&) {
            const corebase::Slot& target = equipment->GetSlotByPosition(1);
            // An absent slot is recognised by the address of the shared NullSlot, not by its
            // contents.
            if (&target == &corebase::Slot::NullSlot || target.itemId != moved.itemId) {
                IntegrationTest::Fail();
                return;
            }
            DoRemoveTest();
        },
        Failed());
}

void TestInventory::DoRemoveTest() {
    auto base = InventoryOf("PLAYERBASE");
    // The move took slot 0 only, so this is the item that began in slot 0 before the swap.
    const corebase::Slot removed = base->GetSlotByPosition(1);
    const size_t count = base->Count();
    auto call = Container().Resolve<server::inventoryService::CallRemove>();
    call->Set("SourceInventoryId", base->id);
    call->Set("ItemId", removed.itemId);
    call->Set("Quantity", 1);
    call->Set("Time", timeController->GetServerTimestamp());
    call->Call(
        [base, removed, count](server::CallBase&) {
            // A removal that did not happen as asked is reported, as the other steps' checks are.
            if (&base->GetSlotByItemId(removed.itemId) == &corebase::Slot::NullSlot && count == base->Count() + 1)
                IntegrationTest::Pass();
            else
                IntegrationTest::Fail();
        },
        Failed());
}

void TestUpgradeItem::Run() {
    timeController = Container().Resolve<server::ServerTimeController>();
    dynamicData = Container().Resolve<corebase::IGameDynamicModel>("localplayer");
    Register(TestDevice::kName, true, [this] { DoUpgradeTest(); });
}

void TestUpgradeItem::DoUpgradeTest() {
    auto call = Container().Resolve<server::CallImproveItem>();
    // Here CRAFTING is used as the inventory's id, whereas InventoryOf searches by template.
    auto crafting = dynamicData->GetInventory("CRAFTING");
    if (!crafting) throw std::runtime_error("the account has no inventory CRAFTING");
    auto item = dynamicData->GetItem(crafting->GetSlotByPosition(0).itemId);
    if (!item) throw std::runtime_error("the CRAFTING inventory has no item in its slot 0");
    call->Set("DynamicItemId", item->id);
    call->Set("Time", timeController->GetServerTimestamp());
    call->Call(
        [item](server::CallBase&) {
            // The captured item is the shared record, so this reads the level after the reply. It
            // must be exactly 1, so the item has to start below that level.
            if (item->level == 1)
                IntegrationTest::Pass();
            else
                IntegrationTest::Fail();
        },
        Failed());
}

}  // namespace devtools
