#pragma once
// A leveled figure of the static data (a hero, a pet, a worker) with hit-point
// stats: MAX_HP from the template's hp range on its leveling curve at the
// character's level, HP starting at that value. Items held in the character's
// inventories that affect their owner are equipped when the character is
// built: their modifiers act on the stat of their own type.
//
//   auto hero = std::make_shared<Character>(definition, record, staticModel->GetLeveling(), inventories);
//   hero->GetStatValue(&StatType::MAX_HP);
//
// A character that adds stats of its own overrides SetupStats and, since the
// base constructor runs only the base SetupStats, calls SetupStats and
// EquipAllItems again from its own constructor.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Character.h"
#include "data/DataMaps.h"
#include "data/LevelingStaticModel.h"
#include "modules/inventories/Inventory.h"
#include "modules/items/Item.h"
#include "modules/stats/Stat.h"
#include "modules/stats/StatsCollection.h"

namespace modules {

class Character : public corebase::Character {
public:
    using Curves = corebase::IdMap<std::shared_ptr<corebase::LevelingStaticModel>>;
    using Inventories = std::map<std::string, std::shared_ptr<Inventory>>;  // by inventory template id
    using ItemPtr = std::shared_ptr<Item>;

    Character(std::shared_ptr<corebase::CharacterStaticModel> definition,
              std::shared_ptr<corebase::CharacterDynamicModel> record, Curves curves,
              Inventories inventories);

    // The character behind a warehouse entry; none for none or another kind.
    static std::shared_ptr<Character> Of(const std::shared_ptr<corebase::Character>& character) {
        return std::dynamic_pointer_cast<Character>(character);
    }

    std::string staticId() const { return TemplateId(); }
    std::string TemplateId() const;
    void SetLevel(int level);
    int ExperiencePoints() const;
    void SetExperiencePoints(int xp);
    int Fragments() const;
    void SetFragments(int fragments);
    int HealthPoints() const;
    void SetHealthPoints(int health);
    std::string Name() const;
    int Rarity() const;
    int MaxLevel() const;
    std::vector<std::string> InventoriesIDs() const;

    // "<record id>[<template id>]".
    virtual std::string ToString() const;
    // Run once at construction; empty here.
    virtual void SetupStats() {}

    // The stat of the type, or the shared null stat; and its current value.
    const std::shared_ptr<IStat>& GetStat(const StatType* type) const { return stats.GetStat(type); }
    float GetStatValue(const StatType* type) const { return GetStat(type)->GetCurrentValue(); }

    // A null item logs the warning "#Item# trying to add null item".
    void EquipItem(const ItemPtr& item);
    void EquipItems(const std::vector<ItemPtr>& items);
    // An item that is not equipped logs the error "#Item# trying to delete unequiped item".
    void UnEquipitem(const ItemPtr& item);
    void UnEquipItems(const std::vector<ItemPtr>& items);
    // Un-equips everything, then equips the items of every inventory that affects its owner.
    void EquipAllItems();
    const std::vector<ItemPtr>& EquippedItems() const { return equippedItems; }

    // None when the character has no inventory of that template.
    std::shared_ptr<Inventory> GetInventoryByTemplate(const std::string& templateId) const;
    // The value of a [minimum, maximum] range on the curve at the character's level.
    float CalculateStatValue(const std::vector<int>& limits, const std::vector<float>& curve) const;

    std::shared_ptr<Stat> HP;
    std::shared_ptr<Stat> MAX_HP;

protected:
    Curves curves;
    Inventories inventories;
    std::vector<ItemPtr> equippedItems;
    StatsCollection stats;
};

}  // namespace modules
