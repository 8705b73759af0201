/*
 * Joins a character's static template, its saved record and its inventories into one object with
 * live stats. Construction fixes the order: the hit-point stats come first, then SetupStats, then
 * the items, whose modifiers need stats to act on. Plain accessors read the template or write
 * through to the record, and without either they return 0 or empty, or do nothing. Equipping keeps
 * two things in step: the list of equipped items and the modifiers held by the stats collection.
 */
#include "modules/characters/Character.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace modules {

Character::Character(std::shared_ptr<corebase::CharacterStaticModel> definition,
                     std::shared_ptr<corebase::CharacterDynamicModel> record, Curves levelCurves,
                     Inventories ownInventories)
    : corebase::Character(std::move(definition), std::move(record)),
      curves(std::move(levelCurves)),
      inventories(std::move(ownInventories)) {
    std::vector<float> curve;
    // A template whose curve is not found leaves the curve empty, so CalculateStatValue logs an
    // error and MAX_HP falls back to the minimum of its range.
    if (Template) {
        auto it = this->curves.find(Template->hp_curve);
        if (it != this->curves.end() && it->second) curve = it->second->Curve();
    }
    MAX_HP =
        std::make_shared<Stat>(&StatType::MAX_HP, Template ? CalculateStatValue(Template->HP(), curve) : 0.0f);
    // HP copies MAX_HP before any item is equipped, so item bonuses to MAX_HP are not in its
    // starting value. It is also separate from the record's current_health, which HealthPoints
    // reads.
    HP = std::make_shared<Stat>(&StatType::HP, MAX_HP->GetCurrentValue());
    stats.AddStats({MAX_HP, HP});
    SetupStats();
    EquipAllItems();
}

std::string Character::TemplateId() const {
    return Data ? Data->templateId : std::string();
}
void Character::SetLevel(int level) {
    if (Data) Data->level.SetValue(level);
}
int Character::ExperiencePoints() const {
    return Data ? Data->xp.Value() : 0;
}
void Character::SetExperiencePoints(int xp) {
    if (Data) Data->xp.SetValue(xp);
}
int Character::Fragments() const {
    return Data ? Data->fragments : 0;
}
void Character::SetFragments(int fragments) {
    if (Data) Data->fragments = fragments;
}
int Character::HealthPoints() const {
    return Data ? Data->current_health : 0;
}
void Character::SetHealthPoints(int health) {
    if (Data) Data->current_health = health;
}
std::string Character::Name() const {
    return Template ? Template->name : std::string();
}
int Character::Rarity() const {
    return Template ? Template->rarity : 0;
}
int Character::MaxLevel() const {
    return Template ? Template->max_level : 0;
}
std::vector<std::string> Character::InventoriesIDs() const {
    return Data ? Data->inventories : std::vector<std::string>{};
}

std::string Character::ToString() const {
    return Id() + "[" + TemplateId() + "]";
}

float Character::CalculateStatValue(const std::vector<int>& limits, const std::vector<float>& curve) const {
    if (limits.size() < 2 || curve.empty()) {
        platform::Log::Error(
            "#Character# " + ToString() +
            ": a stat needs a [minimum, maximum] range and a leveling curve with a point; it is " +
            (limits.empty() ? std::string("0") : "its minimum"));
        return limits.empty() ? 0.0f : static_cast<float>(limits.front());
    }
    const int length = static_cast<int>(curve.size());
    const int maxLevel = MaxLevel();
    // Spreads the levels evenly over the curve's points: with 10 points and a maximum level of 20,
    // level 7 gives 70 / 20 = 3. Level 20 gives 10, which the clamp brings back to the last index,
    // 9. A maximum level of 0 would divide by zero, so it takes the first point.
    int index = maxLevel == 0 ? 0 : Level() * length / maxLevel;
    index = std::clamp(index, 0, length - 1);
    const float minimum = static_cast<float>(limits[0]);
    const float maximum = static_cast<float>(limits[1]);
    // A range of [100, 200] at a curve value of 0.25 gives 125; fractions round up.
    return std::ceil((maximum - minimum) * curve[static_cast<size_t>(index)] + minimum);
}

void Character::EquipItem(const ItemPtr& item) {
    if (!item) {
        platform::Log::Warning("#Item# trying to add null item");
        return;
    }
    stats.AddModifierList(item->Modifiers());
    equippedItems.push_back(item);
}

void Character::EquipItems(const std::vector<ItemPtr>& items) {
    for (const auto& item : items) EquipItem(item);
}

void Character::UnEquipitem(const ItemPtr& item) {
    // Finds the item by pointer, not by content, and removes one occurrence, so an item equipped
    // twice has to be removed twice.
    auto it = std::find(equippedItems.begin(), equippedItems.end(), item);
    if (!item || it == equippedItems.end()) {
        platform::Log::Error("#Item# trying to delete unequiped item");
        return;
    }
    stats.RemoveModifierList(item->Modifiers());
    equippedItems.erase(it);
}

void Character::UnEquipItems(const std::vector<ItemPtr>& items) {
    for (const auto& item : items) UnEquipitem(item);
}

void Character::EquipAllItems() {
    // Passes a copy, because UnEquipitem erases from equippedItems while the list is being walked.
    UnEquipItems(std::vector<ItemPtr>(equippedItems));
    for (const auto& [templateId, inventory] : inventories)
        if (inventory && inventory->IsOwnerAffected()) EquipItems(inventory->GetItems());
}

std::shared_ptr<Inventory> Character::GetInventoryByTemplate(const std::string& templateId) const {
    auto it = inventories.find(templateId);
    return it == inventories.end() ? nullptr : it->second;
}

}  // namespace modules
