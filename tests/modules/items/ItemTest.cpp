/*
 * Builds items from a static template and a player record and checks what each side supplies. Type
 * and categories come from the template, level and modifiers from the record, and names are mapped
 * to shared constants that are compared by address.
 */
#include <gtest/gtest.h>

#include "ModulesTestSupport.h"
#include "modules/items/Item.h"
#include "modules/stats/Stat.h"

using namespace modules;

namespace {

class ItemTest : public modulestest::ModulesFixture {};

}  // namespace

TEST_F(ItemTest, JoinsTheTemplateAndTheRecord) {
    auto helmet = ItemById("helmet");
    ASSERT_TRUE(helmet);
    EXPECT_EQ(helmet->Type, &ItemType::ITEM);
    EXPECT_EQ(helmet->Categories,
              (std::vector<const ItemCategory*>{&ItemCategory::HEAD, &ItemCategory::EQUIPPABLE}));
    EXPECT_EQ(helmet->Level(), 3);  // the stored level + 1
    helmet->LevelUp();
    // The record counts levels from 0: it held 2, and its 3 now stands for level 4.
    EXPECT_EQ(helmet->Data->level, 3);
    EXPECT_EQ(ItemById("wood")->StackSize(), 99);
    EXPECT_TRUE(ItemById("wood")->IsStackable());
    EXPECT_EQ(ItemById("sword")->GetCraftingCost(), 5);
    EXPECT_EQ(ItemById("sword")->StatsStaticModified(), (std::vector<std::string>{"MAX_HP"}));
}

TEST_F(ItemTest, ModifiersComeFromTheRecordsNamedStats) {
    auto helmet = ItemById("helmet");  // "MAX_HP" 20, an empty name, an unknown "SPEED"
    // Of the three names one gives a modifier; the unknown SPEED is logged and skipped.
    ASSERT_EQ(helmet->Modifiers().size(), 1u);
    const auto& modifier = *helmet->Modifiers().front();
    EXPECT_EQ(modifier.type, &StatType::MAX_HP);
    EXPECT_EQ(modifier.value, 20);
    EXPECT_EQ(modifier.valueType, EStatValueType::Equipped);
    EXPECT_FALSE(modifier.IsPermanent);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "SPEED is not defined for type"));

    // A leading % changes the kind of value from Equipped to Modified. The changed record reaches
    // the modifiers through Refresh.
    helmet->Data->stats_modified_values[0] = "%50";
    helmet->Refresh();
    EXPECT_EQ(helmet->Modifiers().front()->valueType, EStatValueType::Modified);
}

TEST_F(ItemTest, ATemplateOfAnUnknownKindReadsAsNone) {
    auto definition = std::make_shared<corebase::ItemStaticModel>();
    definition->type = "CHEST";
    definition->categories = {"CRAFTING", "GEM"};
    Item item(definition, std::make_shared<corebase::ItemDynamicModel>());
    EXPECT_EQ(item.Type, &ItemType::NONE);
    // GEM becomes NONE and keeps its place, so the list is as long as the template's.
    EXPECT_EQ(item.Categories,
              (std::vector<const ItemCategory*>{&ItemCategory::CRAFTING, &ItemCategory::NONE}));
    EXPECT_TRUE(item.Modifiers().empty());
}
