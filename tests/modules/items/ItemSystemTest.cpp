/*
 * Runs item crafting, improving, moving and removing against the shared fixture and a recorded
 * server. An operation checks its input first and returns an error code without changing anything;
 * when the checks pass it changes the local state, sends a call and returns ItemsNone. The tests
 * then feed in the reply, and a failure or a state that differs from the local one is published as
 * a sync error. CraftItem and ImproveItem also report the outcome through OnFinish. The bag starts
 * with 5 wood in slot 0 and a sword in slot 1, the account with 10 gems.
 */
#include <gtest/gtest.h>

#include "ModulesTestSupport.h"
#include "modules/items/ItemSystem.h"
#include "server/calls/ItemCalls.h"
#include "server/protocol/ErrorCodes.h"

using namespace modules;
using server::ErrorCodes;

namespace {

class ItemSystemTest : public modulestest::ModulesFixture {
protected:
    // An OK reply with the inventory record as the server would send it.
    static std::string InventoryReply(const std::string& id, const std::string& templateId,
                                      const std::string& slots) {
        // The slots argument is pasted in as JSON, so it must be a whole array. The level is fixed
        // at 0.
        return R"({"result":1,"errorCode":99,"dynamicData":{"inventories":{")" + id + R"(":{"id":")" + id +
               R"(","templateId":")" + templateId + R"(","level":0,"slots":)" + slots + "}}}}";
    }
    // Gives -1 for an item that is not found, to keep it apart from an empty stack with 0.
    int Quantity(const std::string& itemId) {
        auto item = ItemById(itemId);
        return item ? item->Quantity() : -1;
    }

    // The fixture has a function named ItemSystem, so the type is written with its namespace. The
    // underscore keeps the system apart from items, the registry.
    std::shared_ptr<modules::ItemSystem> items_ = ItemSystem();
    std::shared_ptr<Inventory> bag = InventoryById("bag");
    std::shared_ptr<Inventory> equipment = InventoryById("equipment");
    std::vector<std::string> trace;
    // The returned action holds this, so it may run only while the fixture lives. An empty trace
    // means it has not run.
    ItemSystem::OnFinish Finish() {
        return [this](bool ok) { trace.push_back(ok ? "finished" : "failed"); };
    }
};

}  // namespace

TEST_F(ItemSystemTest, CraftingANewItemChargesConsumesStoresAndSends) {
    EXPECT_EQ(items_->CraftItem("PLANK", bag, Finish(), 1), ErrorCodes::ItemsNone);
    // One craft of a plank costs 3 gems and 2 wood.
    EXPECT_EQ(Gems(), 7);
    EXPECT_EQ(Quantity("wood"), 3);
    auto plank = bag->GetItemBySlotPosition(2);
    ASSERT_TRUE(plank);
    EXPECT_EQ(plank->TemplateId(), "PLANK");
    EXPECT_EQ(plank->Quantity(), 1);
    // A new id starts with ID, the server time and a dash; the rest is left open. rfind from
    // position 0 serves as a prefix test.
    EXPECT_EQ(plank->Id().rfind("ID1700000000-", 0), 0u) << plank->Id();
    EXPECT_EQ(dynamicModel->GetItem(plank->Id()), plank->Data);
    EXPECT_EQ(ItemById(plank->Id()), plank);
    // The id made locally is part of the call, so both sides can name the new item alike.
    EXPECT_EQ(Sent(), R"(Item/Craft {"session":"S-1","Time":"1700000000","item":"PLANK","dynamic_id":")" +
                          plank->Id() + R"(","craft_inventory":"bag","quantity":1})");
    Reply(R"({"result":1,"errorCode":99})");
    EXPECT_EQ(trace, (std::vector<std::string>{"finished"}));
    EXPECT_TRUE(syncErrors.empty());
}

TEST_F(ItemSystemTest, CraftingATemplateTheInventoryHoldsCraftsThatItem) {
    ASSERT_EQ(items_->CraftItem("PLANK", bag, nullptr, 1), ErrorCodes::ItemsNone);
    auto plank = bag->GetItemBySlotPosition(2);
    EXPECT_EQ(items_->CraftItem("PLANK", bag, nullptr, 2), ErrorCodes::ItemsNone);
    // The same 3 gems and 2 wood as before: the price is taken once per call and not multiplied by
    // the quantity of 2, which goes into the request.
    EXPECT_EQ(Gems(), 4);
    EXPECT_EQ(Quantity("wood"), 1);
    EXPECT_EQ(plank->Quantity(), 1);  // the reply brings the new quantity
    EXPECT_EQ(bag->GetItems().size(), 3u);
    EXPECT_NE(Sent().find(R"("dynamic_id":")" + plank->Id() + R"(","craft_inventory":"bag","quantity":2)"),
              std::string::npos)
        << Sent();
    // This overload takes an item instead of a template id. 1 wood is left and a plank needs 2.
    EXPECT_EQ(items_->CraftItem(plank, bag, nullptr, 1), ErrorCodes::ItemsCraftingInsufficientItems);
}

TEST_F(ItemSystemTest, ARefusedCraftChangesNothing) {
    struct Case {
        const char* templateId;
        // gems and wood are both the starting amounts and the amounts expected afterwards, since a
        // refusal takes nothing.
        int gems;
        int wood;
        int quantity;
        bool withInventory;
        int code;
    } cases[] = {
        {"PLANK", 2, 5, 1, true, ErrorCodes::ItemsCraftingNotEnoughResources},
        {"HELMET", 10, 5, 1, true, ErrorCodes::ItemsInvalidOperation},   // "NoNe"
        {"SWORD", 10, 5, 1, true, ErrorCodes::ItemsSourceItemNotFound},  // no plank
        {"PLANK", 10, 1, 1, true, ErrorCodes::ItemsCraftingInsufficientItems},
        {"PLANK", 10, 5, 0, true, ErrorCodes::ItemsNoQuantity},
        {"PLANK", 10, 5, -3, true, ErrorCodes::ItemsNoQuantity},
        {"NOTHING", 10, 5, 1, true, ErrorCodes::ItemsInvalidInstanceId},
        {"PLANK", 10, 5, 1, false, ErrorCodes::InventoryInvalidInstanceId},
    };
    for (const auto& c : cases) {
        // Set anew for each case, so no case depends on the one before. A plank needs 3 gems and 2
        // wood, so 2 gems or 1 wood is one short.
        account->SetResources({{"gems", c.gems}});
        ItemById("wood")->SetQuantity(c.wood);
        const size_t records = dynamicModel->Items().size();
        EXPECT_EQ(items_->CraftItem(c.templateId, c.withInventory ? bag : nullptr, Finish(), c.quantity),
                  c.code)
            << c.templateId << " " << c.quantity;
        EXPECT_EQ(Gems(), c.gems);
        EXPECT_EQ(Quantity("wood"), c.wood);
        EXPECT_EQ(dynamicModel->Items().size(), records);
        EXPECT_EQ(bag->Data->Count(), 2u);
    }
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_TRUE(trace.empty());
}

TEST_F(ItemSystemTest, ACraftWhoseItemCannotBeStoredIsRefusedBeforeCharging) {
    // Fills the rest of the bag's 8 slots by repeating one id, so no slot is left for a plank.
    for (int position = 2; position < 8; ++position) bag->SetOrRemoveSlot(position, "sword");
    const size_t records = dynamicModel->Items().size();
    EXPECT_EQ(items_->CraftItem("PLANK", bag, Finish(), 1), ErrorCodes::InventoryFull);
    // Storage is checked before payment; otherwise the player would lose gems and wood with
    // nowhere to put the plank.
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(Quantity("wood"), 5);
    EXPECT_EQ(dynamicModel->Items().size(), records);
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(ItemSystemTest, AnItemCraftedWhileItHasASlotElsewhereStaysThere) {
    InventoryById("equipment")->SetOrRemoveSlot(0, "sword");
    // The sword now has its slot in the equipment alone, while the craft below names the bag.
    bag->SetOrRemoveSlot(1, "");
    // A slot takes the bare id, so it can be set before the record and the item exist. Both are in
    // place before the craft, which uses the plank up as material.
    bag->SetOrRemoveSlot(2, "plank");
    auto plankRecord = std::make_shared<corebase::ItemDynamicModel>();
    plankRecord->id = "plank";
    plankRecord->templateId = "PLANK";
    plankRecord->quantity = 1;
    dynamicModel->SetItem("plank", plankRecord);
    items->Register("plank", std::make_shared<Item>(staticModel->GetItem("PLANK"), plankRecord));
    EXPECT_EQ(items_->CraftItem(ItemById("sword"), bag, nullptr, 1), ErrorCodes::ItemsNone);
    EXPECT_FALSE(bag->Contains("sword"));
    EXPECT_EQ(InventoryById("equipment")->GetSlotPostion("sword"), 0);
    EXPECT_EQ(Quantity("wood"), 4);
    EXPECT_EQ(Quantity("plank"), 0);
    EXPECT_FALSE(bag->Contains("plank"));  // used up by the craft: the slot goes, the record stays
    EXPECT_NE(dynamicModel->GetItem("plank"), nullptr);
}

TEST_F(ItemSystemTest, AFailedCraftPublishesTheSyncErrorThenReportsFailure) {
    // The return value covers the local checks only; a server failure shows up later, through the
    // action.
    ASSERT_EQ(items_->CraftItem("PLANK", bag, Finish(), 1), ErrorCodes::ItemsNone);
    Reply(R"({"result":2,"errorCode":353})");
    EXPECT_EQ(syncErrors, (std::vector<int>{353}));
    EXPECT_EQ(trace, (std::vector<std::string>{"failed"}));
}

TEST_F(ItemSystemTest, ImprovingRaisesTheLevelAndKeepsEmptiedMaterialsInTheirSlots) {
    // Exactly the 2 wood that one plank takes, so the craft empties the stack.
    ItemById("wood")->SetQuantity(2);
    ASSERT_EQ(items_->CraftItem("PLANK", bag, nullptr, 1), ErrorCodes::ItemsNone);
    EXPECT_FALSE(bag->Contains("wood"));  // used up by a craft
    auto plank = bag->GetitemByTemplate("PLANK");
    // The emptied wood is still registered, so its id can go back into a slot and the stack can be
    // filled again.
    bag->SetOrRemoveSlot(0, "wood");
    ItemById("wood")->SetQuantity(2);

    EXPECT_EQ(items_->ImproveItem(plank->Id(), bag, Finish()), ErrorCodes::ItemsNone);
    EXPECT_EQ(plank->Level(), 2);
    EXPECT_EQ(Quantity("wood"), 0);
    EXPECT_TRUE(bag->Contains("wood"));  // used up by an improvement: the slot stays
    EXPECT_EQ(Gems(), 7);                // improving costs no currency
    EXPECT_EQ(Sent(), R"(/ItemService/ImproveItem {"session":"S-1","Time":"1700000000","Id":")" +
                          plank->Id() + R"("})");
    Reply(R"({"result":2,"errorCode":351})");
    EXPECT_EQ(trace, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(syncErrors, (std::vector<int>{351}));

    EXPECT_EQ(items_->ImproveItem(plank->Id(), bag, nullptr), ErrorCodes::ItemsCraftingInsufficientItems);
    EXPECT_EQ(items_->ImproveItem("ghost", bag, nullptr), ErrorCodes::ItemsInvalidInstanceId);
    EXPECT_EQ(items_->ImproveItem("helmet", bag, nullptr), ErrorCodes::ItemsInvalidOperation);
    // The failed reply does not undo the level gained locally, and the refusals add none.
    EXPECT_EQ(plank->Level(), 2);
}

TEST_F(ItemSystemTest, SwappingIntoAnEmptySlotMovesTheItem) {
    // Source and target name the same inventory, so this becomes a swap; two different ones become
    // a move.
    EXPECT_EQ(items_->MoveOrSwap("bag", 0, "bag", 3), ErrorCodes::ItemsNone);
    // The slots change before the server answers.
    EXPECT_EQ(bag->GetItemBySlotPosition(0), nullptr);
    EXPECT_EQ(bag->GetItemBySlotPosition(3), ItemById("wood"));
    EXPECT_EQ(
        Sent(),
        R"(/InventoryService/Swap {"session":"S-1","time":"1700000000","dynamicInventoryId":"bag","sourceSlotId":"0","targetSlotId":"3"})");
    Reply(
        InventoryReply("bag", "BAG", R"([{"position":1,"itemId":"sword"},{"position":3,"itemId":"wood"}])"));
    EXPECT_TRUE(syncErrors.empty());
    EXPECT_EQ(bag->GetItemBySlotPosition(3), ItemById("wood"));
}

TEST_F(ItemSystemTest, AReplyThatDisagreesWithTheSwapIsASyncError) {
    ASSERT_EQ(items_->Swap("bag", 0, 1), ErrorCodes::ItemsNone);
    EXPECT_EQ(bag->GetItemBySlotPosition(0), ItemById("sword"));
    Reply(
        InventoryReply("bag", "BAG", R"([{"position":0,"itemId":"wood"},{"position":1,"itemId":"sword"}])"));
    // The call itself succeeded, so the code published for the mismatch is the reply's own 99.
    EXPECT_EQ(syncErrors, (std::vector<int>{99}));
    EXPECT_EQ(bag->GetItemBySlotPosition(0), ItemById("wood"));  // the server's state stays

    ASSERT_EQ(items_->Swap("bag", 0, 1), ErrorCodes::ItemsNone);
    Reply(R"({"result":2,"errorCode":512})");
    EXPECT_EQ(syncErrors, (std::vector<int>{99, 512}));
}

TEST_F(ItemSystemTest, MovingOntoAnOccupiedSlotExchangesTheItems) {
    EXPECT_EQ(items_->MoveOrSwap("bag", 1, "equipment", 1), ErrorCodes::ItemsNone);
    EXPECT_EQ(bag->GetItemBySlotPosition(1), ItemById("helmet"));
    EXPECT_EQ(equipment->GetItemBySlotPosition(1), ItemById("sword"));  // slot categories play no part
    EXPECT_EQ(
        Sent(),
        R"(/InventoryService/Move {"session":"S-1","time":"1700000000","dynamicInventoryId":"bag","sourceSlotId":"1","targetSlotId":"1","targetInventoryId":"equipment"})");
    ASSERT_EQ(engine->calls.size(), 1u);
    auto call = engine->calls.back();
    // The reply is filled and processed in two steps, so a text that does not parse stops the test
    // before any result is applied.
    ASSERT_TRUE(
        call->PopulateReply(*json,
                            R"({"result":1,"errorCode":99,"inventoryId":"bag","dynamicData":{"inventories":{
        "bag":{"id":"bag","templateId":"BAG","level":0,"slots":[{"position":0,"itemId":"wood"},{"position":1,"itemId":"helmet"}]},
        "equipment":{"id":"equipment","templateId":"EQUIPMENT","level":0,"slots":[{"position":1,"itemId":"sword"}]}}}})")
            .ok());
    call->ProcessResult();
    EXPECT_TRUE(syncErrors.empty());

    // Slot 5 is beyond the bag's current size of 4 but within its 8 slots, so it is accepted.
    EXPECT_EQ(items_->Move("equipment", 1, "bag", 5), ErrorCodes::ItemsNone);  // onto an empty slot
    EXPECT_EQ(equipment->GetItemBySlotPosition(1), nullptr);
    Reply(R"({"result":1,"errorCode":99,"dynamicData":{"inventories":{
        "bag":{"id":"bag","templateId":"BAG","level":0,"slots":[{"position":5,"itemId":"sword"}]},
        "equipment":{"id":"equipment","templateId":"EQUIPMENT","level":0,"slots":[{"position":1,"itemId":"sword"}]}}}})");
    EXPECT_EQ(syncErrors, (std::vector<int>{99}));  // the server still has the sword in the equipment
}

TEST_F(ItemSystemTest, RefusedMovesSwapsAndRemovalsChangeNothing) {
    // The cases with an empty stack need this; the sword normally has 1 unit.
    ItemById("sword")->SetQuantity(0);
    struct Case {
        const char* what;
        // Each operation is kept as a function, so the loop can run them all and apply the same
        // checks after every one. The lambdas refer to the fixture and do nothing until the loop
        // calls them.
        std::function<int()> run;
        int code;
    } cases[] = {
        {"move from an unknown inventory", [&] { return items_->Move("ghost", 0, "bag", 2); },
         ErrorCodes::InventoryInvalidInstanceId},
        {"move to an unknown inventory", [&] { return items_->Move("bag", 0, "ghost", 2); },
         ErrorCodes::InventoryInvalidInstanceId},
        {"move from an empty slot", [&] { return items_->Move("bag", 4, "equipment", 0); },
         ErrorCodes::InventoryInvalidSlot},
        {"move to no slot", [&] { return items_->Move("bag", 0, "equipment", 3); },
         ErrorCodes::InventoryInvalidSlot},
        {"move from no slot", [&] { return items_->Move("bag", -1, "equipment", 0); },
         ErrorCodes::InventoryInvalidSlot},
        {"move an empty stack", [&] { return items_->Move("bag", 1, "equipment", 0); },
         ErrorCodes::ItemsNoQuantity},
        {"swap in an unknown inventory", [&] { return items_->Swap("ghost", 0, 1); },
         ErrorCodes::InventoryInvalidInstanceId},
        {"swap to no slot", [&] { return items_->Swap("bag", 0, 8); }, ErrorCodes::InventoryInvalidSlot},
        {"swap from an empty slot", [&] { return items_->Swap("bag", 2, 0); },
         ErrorCodes::InventoryInvalidSlot},
        {"swap an empty stack", [&] { return items_->Swap("bag", 1, 0); }, ErrorCodes::ItemsNoQuantity},
        {"remove in an unknown inventory", [&] { return items_->Remove("ghost", 0, 1); },
         ErrorCodes::InventoryInvalidInstanceId},
        {"remove from an empty slot", [&] { return items_->Remove("bag", 2, 1); },
         ErrorCodes::InventoryInvalidSlot},
        {"remove from no slot", [&] { return items_->Remove("bag", 99, 1); },
         ErrorCodes::InventoryInvalidSlot},
        {"remove more than held", [&] { return items_->Remove("bag", 0, 6); }, ErrorCodes::ItemsNoQuantity},
        {"remove nothing", [&] { return items_->Remove("bag", 0, 0); }, ErrorCodes::ItemsNoQuantity},
        {"remove a negative quantity", [&] { return items_->Remove("bag", 0, -4); },
         ErrorCodes::ItemsNoQuantity},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.run(), c.code) << c.what;
        // The cases share one state with no reset between them, so these checks also guard the
        // starting point of the next case.
        EXPECT_EQ(bag->GetItemBySlotPosition(0), ItemById("wood")) << c.what;
        EXPECT_EQ(bag->GetItemBySlotPosition(1), ItemById("sword")) << c.what;
        EXPECT_EQ(equipment->Data->Count(), 1u) << c.what;
        EXPECT_EQ(Quantity("wood"), 5) << c.what;
    }
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(ItemSystemTest, RemovingPartOfAStackKeepsTheRemainder) {
    // Part of the stack stays, so the reply is compared by the item's quantity; 5 - 2 leaves 3 on
    // both sides.
    EXPECT_EQ(items_->Remove("bag", 0, 2), ErrorCodes::ItemsNone);
    EXPECT_EQ(Quantity("wood"), 3);
    EXPECT_EQ(
        Sent(),
        R"(/InventoryService/Remove {"session":"S-1","time":"1700000000","dynamicInventoryId":"bag","dynamicItemId":"wood","quantity":"2"})");
    Reply(
        R"({"result":1,"errorCode":99,"dynamicData":{"items":{"wood":{"id":"wood","templateId":"WOOD","level":0,"quantity":3}}}})");
    EXPECT_TRUE(syncErrors.empty());

    EXPECT_EQ(items_->Remove("bag", 0, 1), ErrorCodes::ItemsNone);
    Reply(
        R"({"result":1,"errorCode":99,"dynamicData":{"items":{"wood":{"id":"wood","templateId":"WOOD","level":0,"quantity":3}}}})");
    EXPECT_EQ(syncErrors, (std::vector<int>{99}));  // the server kept one unit more
}

TEST_F(ItemSystemTest, RemovingTheWholeStackDeletesTheItem) {
    // The sword has one unit, so this is the whole stack, and slot, registry entry and record all
    // go.
    EXPECT_EQ(items_->Remove("bag", 1, 1), ErrorCodes::ItemsNone);
    EXPECT_FALSE(bag->Contains("sword"));
    EXPECT_EQ(items->Find("sword"), nullptr);
    EXPECT_EQ(dynamicModel->GetItem("sword"), nullptr);
    // With the item gone, the reply is checked by the inventory's slots and not by a quantity.
    Reply(InventoryReply("bag", "BAG", R"([{"position":0,"itemId":"wood"}])"));
    EXPECT_TRUE(syncErrors.empty());

    EXPECT_EQ(items_->Remove("bag", 0, 5), ErrorCodes::ItemsNone);
    Reply(InventoryReply("bag", "BAG", R"([{"position":0,"itemId":"wood"}])"));
    EXPECT_EQ(syncErrors, (std::vector<int>{99}));
}

TEST_F(ItemSystemTest, CreateNewItemGivesAnUnregisteredItemOfQuantityOne) {
    auto item = items_->CreateNewItem("HELMET");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Quantity(), 1);
    EXPECT_TRUE(item->Data->stats_modified.empty());
    EXPECT_TRUE(item->Modifiers().empty());
    // Creating alone does not register the item; FinItemValidInstance below does so when it has to
    // make one.
    EXPECT_EQ(items->Find(item->Id()), nullptr);
    EXPECT_EQ(items_->CreateNewItem("NOTHING"), nullptr);

    // A known id gives its registered item, an unknown id gives the item passed in, and with
    // neither a new one is made, registered and stored in the player state.
    EXPECT_EQ(items_->FinItemValidInstance(std::string("wood"), "WOOD", nullptr), ItemById("wood"));
    EXPECT_EQ(items_->FinItemValidInstance(std::string("ghost"), "HELMET", item), item);
    auto made = items_->FinItemValidInstance(std::nullopt, "HELMET", nullptr);
    ASSERT_TRUE(made);
    EXPECT_EQ(ItemById(made->Id()), made);
    EXPECT_EQ(dynamicModel->GetItem(made->Id()), made->Data);
}
