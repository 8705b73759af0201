/*
 * Manages slots that store item ids in the player record, while the items themselves are found in
 * the warehouse through Lookup. Init must run first, as it builds the category row that
 * IsValidSlot and the position search depend on. Adding goes through DoAddItemAtSlot, which either
 * raises a held stack or writes the slot. RemoveSlot also discards the item itself, whereas the
 * Remove overloads clear just the slot.
 */
#include "modules/inventories/Inventory.h"

#include <algorithm>

#include "data/IGameDynamicModel.h"

namespace modules {

void Inventory::Init(std::shared_ptr<corebase::InventoryStaticModel> definition,
                     std::shared_ptr<corebase::InventoryDynamicModel> record,
                     std::shared_ptr<corebase::IWarehouse<corebase::Item>> itemWarehouse,
                     std::shared_ptr<corebase::IGameDynamicModel> playerState) {
    // The base call comes first because the row below is built from Template; the arguments are
    // moved from and must not be read after it.
    corebase::Inventory::Init(std::move(definition), std::move(record), std::move(itemWarehouse),
                              std::move(playerState));
    CategoriesAllowed.clear();
    if (!Template || Template->size.empty()) return;
    // Uses the last size, so a level-up needs no rebuild. Sizes 4, 8, 12 with groups A, B give 12
    // positions: the first is A and the other eleven are B.
    const int count = std::max(0, Template->size.back());
    const auto& groups = Template->slot_groups;
    CategoriesAllowed.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (groups.empty()) {
            CategoriesAllowed.push_back(&ItemCategory::NONE);
            continue;
        }
        const std::string& name =
            static_cast<size_t>(i) < groups.size() ? groups[static_cast<size_t>(i)] : groups.back();
        CategoriesAllowed.push_back(kernel::EnumBaseType::Parse<ItemCategory>(name));
    }
}

std::string Inventory::TemplateId() const {
    return Data ? Data->templateId : std::string();
}
bool Inventory::IsOwnerAffected() const {
    return Template && Template->affect_owner;
}
int Inventory::Level() const {
    return Data ? Data->level : 0;
}

// With sizes 4, 8, 12, level 1 gives 8, level 5 gives 12 and a negative level counts as 0.
int Inventory::Size() const {
    if (!Template || Template->size.empty()) return 0;
    const auto& size = Template->size;
    const int level = std::max(0, Level());
    return static_cast<size_t>(level) < size.size() ? size[static_cast<size_t>(level)] : size.back();
}

int Inventory::UpgradeCost() const {
    if (!Template) return 0;
    const int level = Level();
    const auto& cost = Template->upgrade_cost;
    return level >= 0 && static_cast<size_t>(level) < cost.size() ? cost[static_cast<size_t>(level)] : 0;
}

Inventory::ItemPtr Inventory::Lookup(const std::string& itemId) const {
    if (!items || itemId.empty()) return nullptr;
    return Item::Of(items->Find(itemId));
}

Inventory::ItemPtr Inventory::GetItemBySlotPosition(int position) const {
    return Data ? Lookup(Data->GetSlotByPosition(position).itemId) : nullptr;
}

void Inventory::SetOrRemoveSlot(int position, const std::string& itemId) {
    if (Data) Data->SetOrRemoveSlot(position, itemId);
}

bool Inventory::CanStoreItem(const Item& item) const {
    return FindFreeValidSlotForItem(item) >= 0;
}

// Searches the category row rather than Size(), so the answer does not depend on the level. A slot
// with a stack of the same template also counts as free.
int Inventory::FindFreeValidSlotForItem(const Item& item) const {
    for (int position = 0; position < static_cast<int>(CategoriesAllowed.size()); ++position)
        if (IsValidSlot(position, item)) return position;
    return -1;
}

bool Inventory::IsSlotPosition(int position) const {
    return position >= 0 && position < static_cast<int>(CategoriesAllowed.size());
}

bool Inventory::IsValidSlot(int position, const Item& item) const {
    // The range check must come before the row is indexed below.
    if (!IsSlotPosition(position) || !Data) return false;
    const ItemCategory* category = CategoriesAllowed[static_cast<size_t>(position)];
    if (!kernel::EnumBaseType::AreEqual(category, &ItemCategory::ALL) && !item.HasCategory(category))
        return false;
    const corebase::Slot& slot = Data->GetSlotByPosition(position);
    // The record answers with a negative position when no slot is stored there.
    if (slot.position < 0) return true;  // empty
    ItemPtr held = Lookup(slot.itemId);
    // A slot whose id the warehouse cannot resolve counts as taken, since its template is unknown.
    return held && held->TemplateId() == item.TemplateId();
}

Inventory::ItemPtr Inventory::GetitemByTemplate(const std::string& templateId) const {
    if (!Data) return nullptr;
    ItemPtr lastEmpty;
    for (const auto& slot : Data->GetSlots()) {
        ItemPtr item = Lookup(slot.itemId);
        if (!item || item->TemplateId() != templateId) continue;
        if (item->Quantity() > 0) return item;
        // Remembers a used-up stack so that new units can refill it instead of taking another
        // slot.
        lastEmpty = item;
    }
    return lastEmpty;
}

std::vector<Inventory::ItemPtr> Inventory::GetItems() const {
    std::vector<ItemPtr> out;
    if (!Data) return out;
    for (const auto& slot : Data->GetSlots())
        if (ItemPtr item = Lookup(slot.itemId)) out.push_back(std::move(item));
    return out;
}

bool Inventory::AddItem(const ItemPtr& item) {
    if (!item) return false;
    const int position = FindFreeValidSlotForItem(*item);
    return position >= 0 && DoAddItemAtSlot(position, item);
}

bool Inventory::AddItemAtSlot(int position, const ItemPtr& item) {
    return item && IsValidSlot(position, *item) && DoAddItemAtSlot(position, item);
}

// Does not check the category; AddItem and AddItemAtSlot do that first. Merging ignores the
// position, so the units may land in another slot: a held stack of 5 becomes 8 with 3 more, and 6
// with an item of quantity 0.
bool Inventory::DoAddItemAtSlot(int position, const ItemPtr& item) {
    if (!item || !Data || Contains(item->Id())) return false;
    if (ItemPtr held = GetitemByTemplate(item->TemplateId())) {
        held->SetQuantity(held->Quantity() + std::max(item->Quantity(), 1));
        return true;
    }
    // Stores just the id, so lookups find the item only if the warehouse has it registered.
    Data->SetSlot(position, item->Id());
    return true;
}

bool Inventory::Contains(const std::string& itemId) const {
    return Data && Data->GetSlotByItemId(itemId).position >= 0;
}

void Inventory::RemoveSlot(int position) {
    if (!Data) return;
    const corebase::Slot& slot = Data->GetSlotByPosition(position);
    if (slot.position < 0) return;
    // Copied before the removal, because the slot is a reference into the record and may not
    // survive it.
    const std::string itemId = slot.itemId;
    Data->RemoveSlot(position);
    if (items && items->Find(itemId)) items->Unregister(itemId);
    if (dynamicModel) dynamicModel->RemoveItem(itemId);
}

void Inventory::Remove(const Item& item) {
    if (!Data) return;
    const corebase::Slot& slot = Data->GetSlotByItemId(item.Id());
    if (slot.position >= 0) Data->RemoveSlot(slot.position);
}

void Inventory::Remove(const corebase::Slot& slot) {
    if (Data) Data->RemoveSlot(slot.position);
}

// The warehouse can also know items that no slot here holds, so membership is checked first.
Inventory::ItemPtr Inventory::GetItemById(const std::string& itemId) const {
    return Contains(itemId) ? Lookup(itemId) : nullptr;
}

int Inventory::GetSlotPostion(const std::string& itemId) const {
    return Data ? Data->GetSlotByItemId(itemId).position : -1;
}

// Not a pure query, as it may register the item. If another stack of the template sits in slot 2,
// the answer is 2. An item registered here still gives -1 unless a slot already names its id.
int Inventory::GetSlotPostion(const ItemPtr& item) const {
    if (!item) return -1;
    ItemPtr held = GetitemByTemplate(item->TemplateId());
    if (held && held->Id() != item->Id()) return GetSlotPostion(held->Id());
    if (!held && items && !items->Find(item->Id())) items->Register(item->Id(), item);
    return GetSlotPostion(item->Id());
}

}  // namespace modules
