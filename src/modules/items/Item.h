#pragma once
// An item the player holds: a template of the static data joined with the
// player's record of it, its kind, its categories and the stat modifiers it
// gives a character who equips it. The warehouses hold items as the data
// layer's corebase::Item; every item the item installer makes is one of these
// (Of finds it behind such a pointer).
//
//   auto item = std::make_shared<Item>(staticModel->GetItem("SWORD"), record);
//   item->Level();      // the record's level + 1: a new item shows level 1
//   item->Modifiers();  // from the record's stats_modified and stats_modified_values
#include <memory>
#include <string>
#include <vector>

#include "data/Item.h"
#include "modules/items/ItemCategory.h"
#include "modules/items/ItemType.h"
#include "modules/stats/StatModifier.h"

namespace modules {

class Item : public corebase::Item {
public:
    using Modifier = std::shared_ptr<StatModifier>;

    Item() = default;
    Item(std::shared_ptr<corebase::ItemStaticModel> definition,
         std::shared_ptr<corebase::ItemDynamicModel> record) {
        Item::Init(std::move(definition), std::move(record));
    }

    // The item behind a warehouse entry; none for none or another kind of item.
    static std::shared_ptr<Item> Of(const std::shared_ptr<corebase::Item>& item) {
        return std::dynamic_pointer_cast<Item>(item);
    }

    // Keeps both, reads the kind and categories of the template and builds the modifiers.
    void Init(std::shared_ptr<corebase::ItemStaticModel> definition,
              std::shared_ptr<corebase::ItemDynamicModel> record) override;
    // The record's stat names (those that name a stat) with their modifier texts,
    // as non-permanent modifiers of the Equipped layer.
    virtual void CreateAndSetModifiers();
    // The stored level + 1.
    virtual void LevelUp();
    // Builds the modifiers again from the record.
    virtual void Refresh();

    const ItemType* Type = &ItemType::NONE;
    std::vector<const ItemCategory*> Categories;
    const std::vector<Modifier>& Modifiers() const { return modifiers; }
    bool HasCategory(const ItemCategory* category) const;

    std::string TemplateId() const;
    // The record's level + 1.
    int Level() const;
    int Quantity() const;
    void SetQuantity(int quantity);
    bool IsStackable() const;
    int StackSize() const;
    std::string DescriptionKey() const;
    // The record's arrays.
    std::vector<std::string> StatsModified() const;
    std::vector<std::string> StatsModifiedValues() const;
    // Copies of the template's arrays.
    std::vector<std::string> StatsStaticModified() const;
    std::vector<std::string> StatsStaticModifiedValues() const;
    std::vector<std::string> CraftingMaterials() const;
    std::vector<int> CraftingAmount() const;
    std::vector<std::string> CraftingStats() const;
    std::vector<int> CraftingStatsAmount() const;
    std::string GetCraftingCurrency() const;
    int GetCraftingCost() const;

protected:
    std::vector<Modifier> modifiers;
};

}  // namespace modules
