#pragma once
// Item and inventory definitions of the static game data (maps "items" and
// "inventories") and their player records. An inventory record keeps its
// slots by position, in the order they were added; its JSON member "slots"
// is the list of them.
#include <string>
#include <vector>

#include "data/DataRecord.h"
#include "kernel/OrderedMap.h"
#include "kernel/json/JsonCodec.h"

namespace corebase {

struct ItemStaticModel : DataRecord {
    std::string id;
    std::string type;  // an ItemType name
    bool is_stackable = false;
    int stack_size = 0;
    std::vector<std::string> categories;  // ItemCategory names
    std::string definition_key;           // localisation key of the description
    std::vector<std::string> stats_modified;
    std::vector<std::string> stats_modified_values;
    std::vector<std::string> crafting_materials;  // item template ids
    std::vector<int> crafting_amount;             // units of each material
    std::vector<std::string> crafting_stats;
    std::vector<int> crafting_stats_amount;
    std::string crafting_currency;
    int crafting_cost = 0;
    std::vector<std::string> find_in_levels;  // empty when absent
    std::vector<int> sell_price;              // the price is the first element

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

struct ItemDynamicModel : DataRecord {
    std::string id;
    std::string templateId;
    int level = 0;                                   // 0 is the first level
    int quantity = 0;                                // units in the stack
    std::vector<std::string> stats_modified;         // StatType names
    std::vector<std::string> stats_modified_values;  // modifier texts, parallel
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

struct InventoryStaticModel : DataRecord {
    std::string id;
    bool affect_owner = false;  // items held here act on the owner's stats
    std::vector<int> size;      // usable slots by inventory level
    std::string upgrade_resource;
    std::vector<int> upgrade_cost;         // by level
    std::vector<std::string> slot_groups;  // ItemCategory name by slot position; the last one repeats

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

    template <typename V>
    void Visit(V& v) {
        v("position", position);
        v("itemId", itemId);
    }
};

// The slots of an inventory by position. In JSON the list of its slots:
// reading replaces every slot, a later slot of one position wins.
class SlotMap : public kernel::OrderedMap<int, Slot> {};

struct InventoryDynamicModel : DataRecord {
    std::string id;
    std::string templateId;
    int level = 0;  // index into the definition's size and upgrade_cost
    SlotMap slots;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("templateId", templateId);
        v("level", level);
        v("slots", slots);
    }
};

}  // namespace corebase

template <>
struct kernel::JsonCodec<corebase::SlotMap> {
    using Slots = std::vector<corebase::Slot>;
    static void Write(JsonWriter& w, const corebase::SlotMap& m, JsonWriteContext& ctx) {
        Slots list;
        for (const auto& [position, slot] : m) list.push_back(slot);
        JsonCodec<Slots>::Write(w, list, ctx);
    }
    static bool Read(JsonNode n, corebase::SlotMap* target, JsonReadContext& ctx) {
        if (!target) return JsonCodec<Slots>::Read(n, nullptr, ctx);
        Slots list;
        if (!JsonCodec<Slots>::Read(n, &list, ctx)) return false;
        target->clear();
        for (auto& slot : list) target->insert_or_assign(slot.position, std::move(slot));
        return true;
    }
    static bool IsEmpty(const corebase::SlotMap& m) { return m.empty(); }
};
