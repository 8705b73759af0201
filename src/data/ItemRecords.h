#pragma once
// Item and inventory templates of the static game data and their player
// records. An inventory record keeps its slots by position; its JSON member
// "slots" is the list of them.
#include <map>
#include <string>
#include <vector>

namespace corebase {

struct ItemStaticModel {
    std::string id;
    std::string type;  // an ItemType name
    bool is_stackable = false;
    int stack_size = 0;
    std::vector<std::string> categories;  // ItemCategory names
    std::string definition_key;
    std::vector<std::string> stats_modified;
    std::vector<std::string> stats_modified_values;
    std::vector<std::string> crafting_materials;
    std::vector<int> crafting_amount;
    std::vector<std::string> crafting_stats;
    std::vector<int> crafting_stats_amount;
    std::string crafting_currency;
    int crafting_cost = 0;
    std::vector<std::string> find_in_levels;
    std::vector<int> sell_price;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("type", type);
        v("is_stackable", is_stackable);
        v("stack_size", stack_size);
        v("categories", categories);
        v("definition_key", definition_key);
        v("stats_modified", stats_modified);
        v("stats_modified_values", stats_modified_values);
        v("crafting_materials", crafting_materials);
        v("crafting_amount", crafting_amount);
        v("crafting_stats", crafting_stats);
        v("crafting_stats_amount", crafting_stats_amount);
        v("crafting_currency", crafting_currency);
        v("crafting_cost", crafting_cost);
        v("find_in_levels", find_in_levels);
        v("sell_price", sell_price);
    }
};

struct ItemDynamicModel {
    std::string id;
    std::string templateId;
    int level = 0;
    int quantity = 0;
    std::vector<std::string> stats_modified;
    std::vector<std::string> stats_modified_values;
    std::string inventory;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("templateId", templateId);
        v("level", level);
        v("quantity", quantity);
        v("stats_modified", stats_modified);
        v("stats_modified_values", stats_modified_values);
        v("inventory", inventory);
    }
};

struct InventoryStaticModel {
    std::string id;
    bool affect_owner = false;
    std::vector<int> size;  // usable slots by inventory level
    std::string upgrade_resource;
    std::vector<int> upgrade_cost;
    std::vector<std::string> slot_groups;  // ItemCategory name of each slot position

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("affect_owner", affect_owner);
        v("size", size);
        v("upgrade_resource", upgrade_resource);
        v("upgrade_cost", upgrade_cost);
        v("slot_groups", slot_groups);
    }
};

struct Slot {
    int position = -1;
    std::string itemId;
    // The one slot every lookup gives when there is none; never changed.
    static const Slot NullSlot;

    template <typename V>
    void Visit(V& v) {
        v("position", position);
        v("itemId", itemId);
    }
};

struct InventoryDynamicModel {
    std::string id;
    std::string templateId;
    int level = 0;

    const Slot& GetSlotByPosition(int position) const;
    const Slot& GetSlotByItemId(const std::string& itemId) const;
    void SetSlot(int position, const std::string& itemId);
    void RemoveSlot(int position);
    void RemoveSlot(const Slot& slot) { RemoveSlot(slot.position); }
    // An empty id removes the slot, any other sets it.
    void SetOrRemoveSlot(int position, const std::string& itemId);
    size_t Count() const { return slots_.size(); }

    // The slot records in position order; setting clears them and adds each.
    std::vector<Slot> GetSlots() const;
    void SetSlots(std::vector<Slot> slots);

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("templateId", templateId);
        v("level", level);
        v.Property(
            "slots", [this] { return GetSlots(); }, [this](std::vector<Slot> s) { SetSlots(std::move(s)); });
    }

private:
    std::map<int, Slot> slots_;
};

}  // namespace corebase
