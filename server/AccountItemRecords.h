#pragma once
// An account's items, inventories and characters on the local server: one
// JSON document {"items": {...}, "inventories": {...}, "characters": {...}}
// whose maps hold the records by id in their client form (the dynamic data's
// members of those names), kept as documents of the database. An account that
// has none yet is given the new-account records of
// <content>/server/NewAccount.json the first time they are read.
//
// Inventory records keep their slots as "slots": [{"position", "itemId"}], in
// position order; an absent position is an empty slot.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace localserver {

class Database;

// The stored records; the new-account ones (stored) when the account has none.
nlohmann::ordered_json LoadItemRecords(Database& database, const std::string& userId,
                                       const nlohmann::ordered_json& newAccount);
bool StoreItemRecords(Database& database, const std::string& userId, const nlohmann::ordered_json& records);
// <content>/server/NewAccount.json, as such a document (empty maps when the
// file is absent), with the self-test records' "newAccount" over it when
// asked (SelfTestRecords.h); none, with the reason, when it is not such a document.
std::optional<nlohmann::ordered_json> LoadNewAccountRecords(const std::string& contentRoot, std::string* error,
                                                            bool withSelfTestRecords = false);

// The object member `id` of a map, or null.
nlohmann::ordered_json* FindRecord(nlohmann::ordered_json& map, const std::string& id);
const nlohmann::ordered_json* FindRecord(const nlohmann::ordered_json& map, const std::string& id);
// The inventory of the document whose slots hold the item, or null.
nlohmann::ordered_json* InventoryHolding(nlohmann::ordered_json& records, const std::string& itemId);

// ---- slots of an inventory record -----------------------------------------
// The item id of the slot; empty for an empty slot.
std::string SlotItem(const nlohmann::ordered_json& inventory, int position);
// An empty id empties the slot.
void SetOrRemoveSlot(nlohmann::ordered_json& inventory, int position, const std::string& itemId);
std::optional<int> SlotOf(const nlohmann::ordered_json& inventory, const std::string& itemId);

// What an inventory template allows: its slot positions (as many as its last
// size) and each position's category.
class InventoryRules {
public:
    explicit InventoryRules(const nlohmann::ordered_json* definition) : definition_(definition) {}
    int SlotCount() const;
    bool IsSlot(int position) const { return position >= 0 && position < SlotCount(); }
    // The slot's category is ALL or one of the item template's categories.
    bool Admits(int position, const nlohmann::ordered_json& itemDefinition) const;

private:
    const nlohmann::ordered_json* definition_;
};

}  // namespace localserver
