#include "data/ItemRecords.h"

#include <gtest/gtest.h>

#include "kernel/json/JsonSystem.h"

using corebase::InventoryDynamicModel;
using corebase::Slot;

TEST(ItemRecordsTest, InventorySlotsAreKeptByPosition) {
    InventoryDynamicModel inv;
    inv.SetSlot(3, "b");
    inv.SetSlot(1, "a");
    inv.SetSlot(3, "c");
    EXPECT_EQ(inv.Count(), 2u);
    EXPECT_EQ(inv.GetSlotByPosition(3).itemId, "c");
    EXPECT_EQ(inv.GetSlotByItemId("a").position, 1);
    EXPECT_EQ(&inv.GetSlotByPosition(7), &Slot::NullSlot);
    EXPECT_EQ(&inv.GetSlotByItemId("zz"), &Slot::NullSlot);
    EXPECT_EQ(Slot::NullSlot.position, -1);
    inv.SetOrRemoveSlot(1, "");
    inv.RemoveSlot(9);
    EXPECT_EQ(inv.Count(), 1u);
    inv.SetOrRemoveSlot(5, "d");
    EXPECT_EQ(inv.GetSlots().back().itemId, "d");
}

TEST(ItemRecordsTest, ReadingTheSlotsListReplacesTheSlots) {
    kernel::JsonSystem json;
    InventoryDynamicModel inv;
    inv.SetSlot(0, "old");
    ASSERT_TRUE(json.PopulateObject(R"({"slots":[{"position":4,"itemId":"x"}]})", inv));
    EXPECT_EQ(inv.Count(), 1u);
    EXPECT_EQ(inv.GetSlotByPosition(4).itemId, "x");
    EXPECT_FALSE(json.PopulateObject(R"({"slots":[{"position":"four"}]})", inv));
    EXPECT_EQ(inv.GetSlotByPosition(4).itemId, "x");
}
