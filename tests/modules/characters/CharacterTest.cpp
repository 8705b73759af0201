/*
 * Checks how a character's level, stat curve and equipped items combine into its stat values. Each
 * test builds a hero from the fixture's static definition and dynamic record, then changes its
 * level, items or inventories and reads the stats back. Items and inventories belong to the
 * fixture, so a test can alter one directly and then have the hero equip it again. Input that
 * cannot be used is expected to leave a log line rather than fail.
 */
#include <gtest/gtest.h>

#include "ModulesTestSupport.h"
#include "modules/characters/Character.h"
#include "modules/characters/CharacterFactory.h"

using namespace modules;

namespace {

class CharacterTest : public modulestest::ModulesFixture {
protected:
    // Builds the hero through the container's factory, from the definition "HERO" and the record
    // "hero", and converts the factory's result to the Character the tests work with.
    std::shared_ptr<Character> Hero() {
        auto factory = container->Resolve<corebase::ICharacterFactory>();
        return Character::Of(
            factory->Create(staticModel->GetCharacter("HERO"), dynamicModel->GetCharacter("hero")));
    }
};

}  // namespace

TEST_F(CharacterTest, MaxHpFollowsTheCurveAtTheLevel) {
    auto hero = Hero();
    ASSERT_TRUE(hero);
    const std::vector<int> hp{100, 500};
    const std::vector<float> curve{0, 0.5f, 1};
    // Index 1 of the curve is 0.5, so the value is 100 + (500 - 100) x 0.5 = 300.
    EXPECT_EQ(hero->CalculateStatValue(hp, curve), 300);  // 5 x 3 / 10 = 1
    hero->SetLevel(10);
    EXPECT_EQ(hero->CalculateStatValue(hp, curve), 500);  // clamped to the last point
    hero->SetLevel(1);
    // A single curve point serves every level: 100 + 101 x 0.333 = 133.6, rounded up to 134.
    EXPECT_EQ(hero->CalculateStatValue({100, 201}, {0.333f}), 134);  // rounded up
}

TEST_F(CharacterTest, HpStartsAtMaxHpBeforeEquipmentAndItemsActOnTheirOwnStat) {
    auto hero = Hero();
    // Current HP is fixed from the bare maximum, so the helmet's 20 raises the maximum to 320
    // without healing the hero.
    EXPECT_EQ(hero->HP->GetCurrentValue(), 300);
    EXPECT_EQ(hero->GetStatValue(&StatType::MAX_HP), 320);  // the equipped helmet adds 20
    EXPECT_EQ(hero->EquippedItems(), (std::vector<std::shared_ptr<Item>>{ItemById("helmet")}));
    EXPECT_EQ(hero->ToString(), "hero[HERO]");
    EXPECT_EQ(hero->GetInventoryByTemplate("EQUIPMENT"), InventoryById("equipment"));
    EXPECT_EQ(hero->GetInventoryByTemplate("BAG"), nullptr);  // "gone" is skipped
}

TEST_F(CharacterTest, EquippingAndUnequipping) {
    auto hero = Hero();
    auto sword = ItemById("sword");  // *0.5 on MAX_HP
    hero->EquipItem(sword);
    // The multiplier works on the base 300, giving 150. Taken on the 320 that includes the helmet
    // it would give 160.
    EXPECT_EQ(hero->GetStatValue(&StatType::MAX_HP), 320 + 150);
    hero->UnEquipitem(sword);
    EXPECT_EQ(hero->GetStatValue(&StatType::MAX_HP), 320);

    // The edit to the item's data is followed by Refresh before the item is equipped again.
    sword->Data->stats_modified = {"HP_REGEN"};
    sword->Refresh();
    hero->EquipItem(sword);  // names no stat the hero has: listed, changes nothing
    EXPECT_EQ(hero->EquippedItems().size(), 2u);
    EXPECT_EQ(hero->GetStatValue(&StatType::MAX_HP), 320);

    hero->EquipItem(nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "#Item# trying to add null item"));
    hero->UnEquipitem(ItemById("wood"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#Item# trying to delete unequiped item"));
}

TEST_F(CharacterTest, EquipAllItemsEquipsWhatTheOwnerAffectingInventoriesHold) {
    auto hero = Hero();
    InventoryById("equipment")->SetOrRemoveSlot(0, "sword");
    // The equipped list is rebuilt from the slots and follows their order, sword in 0 and helmet
    // in 1. The second call below, with both slots cleared, drops both items and their effects.
    hero->EquipAllItems();
    EXPECT_EQ(hero->EquippedItems(),
              (std::vector<std::shared_ptr<Item>>{ItemById("sword"), ItemById("helmet")}));
    EXPECT_EQ(hero->GetStatValue(&StatType::MAX_HP), 300 + 150 + 20);
    InventoryById("equipment")->SetOrRemoveSlot(0, "");
    InventoryById("equipment")->SetOrRemoveSlot(1, "");
    hero->EquipAllItems();
    EXPECT_TRUE(hero->EquippedItems().empty());
    EXPECT_EQ(hero->GetStatValue(&StatType::MAX_HP), 300);
}

TEST_F(CharacterTest, BadStatDataGivesTheMinimumAndALogLine) {
    auto definition = std::make_shared<corebase::CharacterStaticModel>();
    definition->id = "PET";
    definition->hp = {40};
    definition->hp_curve = "MISSING";
    auto record = std::make_shared<corebase::CharacterDynamicModel>();
    record->id = "pet";
    Character pet(definition, record, staticModel->GetLeveling(), {});
    // The curve's name is not found, so the stat falls back to the first hp value, 40.
    EXPECT_EQ(pet.GetStatValue(&StatType::MAX_HP), 40);
    EXPECT_EQ(pet.GetStatValue(&StatType::NONE), 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#Character# pet[]"));
}
