#pragma once
// A numbered row of slots, each holding the id of one item (a stack), with a
// category per slot position that decides which items it admits. The slot
// contents live in the inventory's player record; the items themselves in the
// item warehouse, through which the inventory finds them. Inventories grow by
// level, but the category row always covers the inventory's final size.
//
//   auto inventory = std::make_shared<Inventory>(definition, record, itemWarehouse, playerState);
//   if (inventory->CanStoreItem(*sword)) inventory->AddItem(sword);
//   auto item = inventory->GetItemBySlotPosition(0);
//
// Positions outside the category row are no valid slot: lookups there answer
// none, and adding there is refused.
#include <memory>
#include <string>
#include <vector>

#include "data/Inventory.h"
#include "modules/items/Item.h"

namespace modules {

class Inventory : public corebase::Inventory {
public:
    using ItemPtr = std::shared_ptr<Item>;

    Inventory() = default;
    Inventory(std::shared_ptr<corebase::InventoryStaticModel> definition,
              std::shared_ptr<corebase::InventoryDynamicModel> record,
              std::shared_ptr<corebase::IWarehouse<corebase::Item>> itemWarehouse,
              std::shared_ptr<corebase::IGameDynamicModel> playerState) {
        Inventory::Init(std::move(definition), std::move(record), std::move(itemWarehouse),
                        std::move(playerState));
    }

    // The inventory behind a warehouse entry; none for none or another kind.
    static std::shared_ptr<Inventory> Of(const std::shared_ptr<corebase::Inventory>& inventory) {
        return std::dynamic_pointer_cast<Inventory>(inventory);
    }

    void Init(std::shared_ptr<corebase::InventoryStaticModel> definition,
              std::shared_ptr<corebase::InventoryDynamicModel> record,
              std::shared_ptr<corebase::IWarehouse<corebase::Item>> itemWarehouse,
              std::shared_ptr<corebase::IGameDynamicModel> playerState) override;

    // One category per slot position, as many as the largest level's size.
    std::vector<const ItemCategory*> CategoriesAllowed;

    std::string TemplateId() const;
    bool IsOwnerAffected() const;
    // The record's level as stored, counted from 0.
    int Level() const;
    // Usable slots and level-up price at the record's level (the last entry
    // past the end of the sizes, 0 past the end of the prices).
    int Size() const;
    int UpgradeCost() const;

    // The item of the slot; none for an empty slot or an id the warehouse lacks.
    ItemPtr GetItemBySlotPosition(int position) const;
    void SetOrRemoveSlot(int position, const std::string& itemId);
    bool CanStoreItem(const Item& item) const;
    // The lowest valid position for the item; -1 when none.
    int FindFreeValidSlotForItem(const Item& item) const;
    // The position's category is ALL or one of the item's, and the slot is
    // empty or holds an item of the same template.
    bool IsValidSlot(int position, const Item& item) const;
    bool IsSlotPosition(int position) const;
    // The first item of the template with units, else the last one met; none when absent.
    ItemPtr GetitemByTemplate(const std::string& templateId) const;
    // The items of the slots in position order, skipping ids the warehouse lacks.
    std::vector<ItemPtr> GetItems() const;
    // At the lowest valid position; false when there is none.
    bool AddItem(const ItemPtr& item);
    // At that position when it is a valid slot for the item; the result of the addition.
    bool AddItemAtSlot(int position, const ItemPtr& item);
    // False when the inventory holds the item already. A held item of the same
    // template takes the new item's units (at least 1) and the slot stays as it
    // is; otherwise the slot takes the item.
    bool DoAddItemAtSlot(int position, const ItemPtr& item);
    bool Contains(const std::string& itemId) const;
    // The slot goes, its item leaves the warehouse and its record the player state.
    void RemoveSlot(int position);
    // The first slot holding the item goes; the item stays registered with its record.
    void Remove(const Item& item);
    void Remove(const corebase::Slot& slot);
    ItemPtr GetItemById(const std::string& itemId) const;
    // The position of the slot holding the id; -1 when none.
    int GetSlotPostion(const std::string& itemId) const;
    // The position of the held item of the item's template when that is another
    // item; otherwise (registering the item when the template is not held) that of the item itself.
    int GetSlotPostion(const ItemPtr& item) const;

private:
    ItemPtr Lookup(const std::string& itemId) const;
};

}  // namespace modules
