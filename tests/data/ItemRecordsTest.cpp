#include <gtest/gtest.h>

#include "data/ItemRecords.h"
#include "kernel/json/JsonSystem.h"

using corebase::InventoryDynamicModel;

TEST(ItemRecordsTest, InventorySlotsAreAListInJsonAndAMapByPositionInMemory) {
    kernel::JsonSystem json;
    InventoryDynamicModel inv;
    ASSERT_TRUE(json.PopulateObject(
        R"({"id":"bag","slots":[{"position":3,"itemId":"i3"},{"position":0,"itemId":"i0"},{"position":3,"itemId":"i9"}]})",
        inv));
    ASSERT_EQ(inv.slots.size(), 2u) << "a later slot of one position wins";
    EXPECT_EQ(inv.slots.at(3).itemId, "i9");
    EXPECT_EQ(inv.slots.Keys(), (std::vector<int>{3, 0})) << "positions in the order they came";
    EXPECT_EQ(json.SerializeObject(inv),
              R"({"id":"bag","templateId":"","level":0,"slots":[{"position":3,"itemId":"i9"},)"
              R"({"position":0,"itemId":"i0"}]})");
    ASSERT_TRUE(json.PopulateObject(R"({"slots":[{"position":1,"itemId":"i1"}]})", inv));
    EXPECT_EQ(inv.slots.Keys(), (std::vector<int>{1})) << "reading the list replaces every slot";
}
