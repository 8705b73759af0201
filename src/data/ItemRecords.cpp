/*
 * Keeps an inventory's slots in a map ordered by position, so each position holds at most one
 * slot. Lookups return references, either into that map or to the shared NullSlot, so a found slot
 * must not be used after it is removed or the slots are replaced.
 */
#include "data/ItemRecords.h"

namespace corebase {

const Slot Slot::NullSlot{};

const Slot& InventoryDynamicModel::GetSlotByPosition(int position) const {
    auto it = slots_.find(position);
    return it == slots_.end() ? Slot::NullSlot : it->second;
}

const Slot& InventoryDynamicModel::GetSlotByItemId(const std::string& itemId) const {
    // Walks in position order: if two slots hold the same item, the lower position wins.
    for (const auto& [position, slot] : slots_)
        if (slot.itemId == itemId) return slot;
    return Slot::NullSlot;
}

void InventoryDynamicModel::SetSlot(int position, const std::string& itemId) {
    Slot& slot = slots_[position];
    slot.position = position;
    slot.itemId = itemId;
}

void InventoryDynamicModel::RemoveSlot(int position) { slots_.erase(position); }

void InventoryDynamicModel::SetOrRemoveSlot(int position, const std::string& itemId) {
    if (itemId.empty())
        RemoveSlot(position);
    else
        SetSlot(position, itemId);
}

std::vector<Slot> InventoryDynamicModel::GetSlots() const {
    std::vector<Slot> out;
    out.reserve(slots_.size());
    for (const auto& [position, slot] : slots_) out.push_back(slot);
    return out;
}

void InventoryDynamicModel::SetSlots(std::vector<Slot> slots) {
    slots_.clear();
    // When two slots in the list share a position, the later one replaces the earlier.
    for (auto& slot : slots) slots_[slot.position] = std::move(slot);
}

}  // namespace corebase
