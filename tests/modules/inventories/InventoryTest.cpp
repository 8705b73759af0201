/*
 * Checks how an inventory places, stacks, finds and releases items. The tests start from the
 * shared fixture's player state, where the bag holds wood in slot 0 and a sword in slot 1, and the
 * equipment holds a helmet in slot 1. A slot stores an item id; the item itself is found through
 * the registry and its record lives in the player state, so an id can sit in a slot with no item
 * behind it.
 */
#include <gtest/gtest.h>

#include "ModulesTestSupport.h"
#include "modules/inventories/Inventory.h"

using namespace modules;

namespace {

// Adds items to the shared player state on demand; NewItem does not put them into an inventory.
class InventoryTest : public modulestest::ModulesFixture {
protected:
    // A new item of the template, registered, with its record in the player state.
    std::shared_ptr<Item> NewItem(const std::string& id, const std::string& templateId, int quantity) {
        auto record = std::make_shared<corebase::ItemDynamicModel>();
        record->id = id;
        record->templateId = templateId;
        record->quantity = quantity;
        // State and item share one record, so a change through the item shows in the player state.
        dynamicModel->SetItem(id, record);
        auto item = std::make_shared<Item>(staticModel->GetItem(templateId), record);
        items->Register(id, item);
        return item;
    }
    std::shared_ptr<Inventory> bag = InventoryById("bag");
    std::shared_ptr<Inventory> equipment = InventoryById("equipment");
};

}  // namespace

TEST_F(InventoryTest, TheCategoryRowCoversTheFinalSizeAtEveryLevel) {
    EXPECT_EQ(bag->CategoriesAllowed.size(), 8u);
    EXPECT_EQ(bag->Size(), 4);
    EXPECT_EQ(bag->UpgradeCost(), 10);
    for (int position = 2; position < 7; ++position) bag->SetOrRemoveSlot(position, "sword");
    // Slots 0 to 6 are taken, so 7 is the only one left. The search goes past the current size of
    // 4, up to the end of the 8 categories.
    EXPECT_EQ(bag->FindFreeValidSlotForItem(*ItemById("helmet")), 7);
    bag->Data->level = 5;  // past the end of the sizes and prices
    EXPECT_EQ(bag->Size(), 8);
    EXPECT_EQ(bag->UpgradeCost(), 0);
}

TEST_F(InventoryTest, SlotCategoriesDecideWhichItemsASlotAdmits) {
    auto sword = ItemById("sword");
    auto helmet = ItemById("helmet");
    EXPECT_TRUE(equipment->IsValidSlot(0, *sword));
    EXPECT_FALSE(equipment->IsValidSlot(0, *helmet));
    EXPECT_TRUE(equipment->IsValidSlot(2, *helmet));  // past the groups: the last one, ALL
    EXPECT_TRUE(equipment->IsValidSlot(1, *helmet));  // holds the same template
    EXPECT_FALSE(bag->IsValidSlot(0, *sword));        // holds another template
    // The row has 8 slots, so 8 is the first position past its end.
    EXPECT_FALSE(bag->IsValidSlot(8, *sword));
    EXPECT_FALSE(bag->IsValidSlot(-1, *sword));
}

TEST_F(InventoryTest, AddingATemplateAlreadyHeldRaisesTheStackAndGivesNoSlot) {
    auto more = NewItem("wood2", "WOOD", 3);
    EXPECT_TRUE(bag->AddItem(more));
    // 5 + 3. The result true means that the units were taken in, not that wood2 has a slot.
    EXPECT_EQ(ItemById("wood")->Quantity(), 8);
    EXPECT_EQ(bag->GetSlotPostion("wood2"), -1);
    auto empty = NewItem("wood3", "WOOD", 0);
    EXPECT_TRUE(bag->AddItem(empty));
    EXPECT_EQ(ItemById("wood")->Quantity(), 9);    // at least one unit
    EXPECT_FALSE(bag->AddItem(ItemById("wood")));  // already held
}

TEST_F(InventoryTest, AddItemAtSlotAnswersWhatItDid) {
    auto helmet = NewItem("helmet2", "HELMET", 1);
    EXPECT_FALSE(equipment->AddItemAtSlot(0, helmet));  // a weapon slot
    EXPECT_FALSE(equipment->AddItemAtSlot(3, helmet));  // no such slot
    EXPECT_TRUE(bag->AddItemAtSlot(3, helmet));
    EXPECT_EQ(bag->GetItemBySlotPosition(3), helmet);
    EXPECT_EQ(bag->GetSlotPostion(helmet), 3);
}

TEST_F(InventoryTest, GetitemByTemplatePrefersAStackWithUnits) {
    auto emptyFirst = NewItem("w0", "WOOD", 0);
    auto emptyLast = NewItem("w9", "WOOD", 0);
    bag->SetOrRemoveSlot(2, "w9");
    bag->SetOrRemoveSlot(0, "w0");  // the bag's own wood leaves slot 0
    // With no units in either stack the later slot wins: w9 in slot 2 over w0 in slot 0.
    EXPECT_EQ(bag->GetitemByTemplate("WOOD"), emptyLast);
    bag->SetOrRemoveSlot(3, "wood");
    EXPECT_EQ(bag->GetitemByTemplate("WOOD"), ItemById("wood"));
    EXPECT_EQ(bag->GetitemByTemplate("PLANK"), nullptr);
}

TEST_F(InventoryTest, RemovingASlotForgetsItsItemAndRemovingAnItemKeepsIt) {
    bag->RemoveSlot(5);  // no slot there
    EXPECT_EQ(bag->Data->Count(), 2u);
    // RemoveSlot clears three places: the slot, the registry and the player state. Remove, further
    // down, clears the slot and leaves the other two.
    bag->RemoveSlot(0);
    EXPECT_FALSE(bag->Contains("wood"));
    EXPECT_EQ(items->Find("wood"), nullptr);
    EXPECT_EQ(dynamicModel->GetItem("wood"), nullptr);

    bag->Remove(*ItemById("sword"));
    EXPECT_FALSE(bag->Contains("sword"));
    EXPECT_NE(ItemById("sword"), nullptr);
    EXPECT_NE(dynamicModel->GetItem("sword"), nullptr);
    EXPECT_TRUE(bag->GetItems().empty());
}

TEST_F(InventoryTest, GetItemsWalksTheSlotsInOrderSkippingUnknownIds) {
    bag->SetOrRemoveSlot(2, "ghost");
    EXPECT_EQ(bag->GetItems(), (std::vector<std::shared_ptr<Item>>{ItemById("wood"), ItemById("sword")}));
    // The helmet exists, but in the equipment.
    EXPECT_EQ(bag->GetItemById("helmet"), nullptr);
    EXPECT_EQ(bag->GetItemBySlotPosition(2), nullptr);
}
