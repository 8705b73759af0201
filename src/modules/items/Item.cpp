/*
 * Joins a static template and a player's record into one item and answers questions about it from
 * those two sources. Init is the entry point: it hands both to the base class, then derives the
 * type, the categories and the modifiers from what the base stored. The accessors read Template or
 * Data at the time of the call and fall back to a neutral value when that half is null, so callers
 * need no test of their own.
 */
#include "modules/items/Item.h"

#include <algorithm>

#include "modules/stats/StatModifierFactory.h"

namespace modules {

void Item::Init(std::shared_ptr<corebase::ItemStaticModel> definition,
                std::shared_ptr<corebase::ItemDynamicModel> record) {
    modifiers.clear();
    // The base call has to come first: the steps below read Template and Data, and both arguments
    // are moved from here, so they cannot be used afterwards.
    corebase::Item::Init(std::move(definition), std::move(record));
    Type = Template && !Template->type.empty() ? kernel::EnumBaseType::Parse<ItemType>(Template->type)
                                               : &ItemType::NONE;
    Categories = Template ? kernel::EnumBaseType::Parse<ItemCategory>(Template->categories)
                          : std::vector<const ItemCategory*>{};
    CreateAndSetModifiers();
}

void Item::CreateAndSetModifiers() {
    modifiers.clear();
    if (!Data) return;
    const auto& names = Data->stats_modified;
    const auto& texts = Data->stats_modified_values;
    // Names and texts pair by index, so skipping a name skips its text too. With names {"A", "",
    // "B"} and texts {"5"}, where A and B parse to stats, A takes "5", the empty name is skipped
    // and B is parsed from an empty text.
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        const StatType* type = kernel::EnumBaseType::Parse<StatType>(names[i]);
        if (kernel::EnumBaseType::AreEqual(type, &StatType::NONE)) continue;
        const std::string text = i < texts.size() ? texts[i] : std::string();
        modifiers.push_back(StatModifierFactory::Parse(text, type, false, false, EStatValueType::Equipped));
    }
}

void Item::LevelUp() {
    // Only the stored number changes. The modifiers are built from the record's stat arrays, not
    // from the level, so they are not rebuilt here; Refresh does that after the arrays change.
    if (Data) ++Data->level;
}

void Item::Refresh() {
    CreateAndSetModifiers();
}

bool Item::HasCategory(const ItemCategory* category) const {
    return std::any_of(Categories.begin(), Categories.end(), [category](const ItemCategory* c) {
        return kernel::EnumBaseType::AreEqual(c, category);
    });
}

std::string Item::TemplateId() const {
    return Data ? Data->templateId : std::string();
}
int Item::Level() const {
    return Data ? Data->level + 1 : 1;
}
int Item::Quantity() const {
    return Data ? Data->quantity : 0;
}
void Item::SetQuantity(int quantity) {
    if (Data) Data->quantity = quantity;
}
bool Item::IsStackable() const {
    return Template && Template->is_stackable;
}
int Item::StackSize() const {
    return Template ? Template->stack_size : 0;
}
std::string Item::DescriptionKey() const {
    return Template ? Template->definition_key : std::string();
}
std::vector<std::string> Item::StatsModified() const {
    return Data ? Data->stats_modified : std::vector<std::string>{};
}
std::vector<std::string> Item::StatsModifiedValues() const {
    return Data ? Data->stats_modified_values : std::vector<std::string>{};
}
std::vector<std::string> Item::StatsStaticModified() const {
    return Template ? Template->stats_modified : std::vector<std::string>{};
}
std::vector<std::string> Item::StatsStaticModifiedValues() const {
    return Template ? Template->stats_modified_values : std::vector<std::string>{};
}
std::vector<std::string> Item::CraftingMaterials() const {
    return Template ? Template->crafting_materials : std::vector<std::string>{};
}
std::vector<int> Item::CraftingAmount() const {
    return Template ? Template->crafting_amount : std::vector<int>{};
}
std::vector<std::string> Item::CraftingStats() const {
    return Template ? Template->crafting_stats : std::vector<std::string>{};
}
std::vector<int> Item::CraftingStatsAmount() const {
    return Template ? Template->crafting_stats_amount : std::vector<int>{};
}
std::string Item::GetCraftingCurrency() const {
    return Template ? Template->crafting_currency : std::string();
}
int Item::GetCraftingCost() const {
    return Template ? Template->crafting_cost : 0;
}

}  // namespace modules
