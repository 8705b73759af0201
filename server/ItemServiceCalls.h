#pragma once
// The item, inventory and character calls of the local server. Each checks its
// session first ({"result":2,"errorCode":100}), then the request against the
// account's own records (AccountItemRecords.h) and the game data's item,
// inventory and character templates, and changes nothing when it refuses:
//   "Item/Craft" (Time, item, dynamic_id, quantity, craft_inventory): crafts
//       `quantity` units of the item template into the instance `dynamic_id`
//       (a new one, placed in the first free slot of the craft inventory that
//       admits it, or one the account holds), for the template's crafting
//       cost once, consuming its crafting materials from the craft inventory
//       (an item used up loses its slot there, its record stays). Replies
//       model (the account), dynamicData.items and dynamicData.inventories.
//   "/ItemService/ImproveItem" (Time, Id): one level more for the template's
//       crafting materials, taken from the account's inventories (the one
//       holding the item first); a material used up keeps its slot. Replies
//       model and dynamicData.items.
//   "/InventoryService/Move" (dynamicInventoryId, time, sourceSlotId,
//       targetInventoryId, targetSlotId) and "/InventoryService/Swap"
//       (dynamicInventoryId, time, sourceSlotId, targetSlotId): the item of
//       the source slot goes to the target slot, the target's item (if any)
//       to the source slot. "/InventoryService/Remove" (dynamicInventoryId,
//       time, dynamicItemId, quantity): units of an item of the inventory; the
//       whole stack deletes the item. Reply message, inventoryId and
//       dynamicData.inventories (and .items).
//   "/CharacterService/EvolveCharacter" (time, id): a character at its
//       template's max_level becomes its evolution_target at level 0, for the
//       template's evolution_items (evolution_quantity units of each, from the
//       account's items) and evolution_resources (evolution_amounts of each).
//       Replies message, dynamicData.characters (and .items) and id.
// Slot positions and removal quantities come as decimal text, times as whole
// seconds in decimal text; quantities of 0 or less are refused.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace localserver {

class CallRouter;
class Database;

class ItemServiceCalls {
public:
    // `gameData` is the game data document ({"gameData": {...}} or its inner object);
    // `newAccount` the records of an account that has none yet.
    ItemServiceCalls(Database& database, const nlohmann::ordered_json& gameData,
                     const nlohmann::ordered_json& newAccount);
    ~ItemServiceCalls();

    nlohmann::ordered_json Craft(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Improve(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Move(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Swap(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Remove(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Evolve(const nlohmann::ordered_json& parameters);

private:
    struct Data;
    // The session's account, read, changed by the body and kept when it answers OK.
    template <typename Body>
    nlohmann::ordered_json WithAccount(const nlohmann::ordered_json& parameters, Body body);

    Database& database_;
    std::unique_ptr<Data> data_;
};

// Adds the account's "items", "inventories" and "characters" to a reply's
// dynamic data (giving a new account its new-account records).
void AddItemRecords(nlohmann::ordered_json& dynamicData, Database& database, const std::string& userId,
                    const nlohmann::ordered_json& newAccount);

// Registers the calls on the game data document (read and checked by
// LoadGameDataFile) with the new-account records of the content folder.
// False, with the reason, when those records cannot be read.
// With `selfTestRecords`, a new account holds the self-test records too (SelfTestRecords.h).
bool RegisterItemServiceCalls(CallRouter& router, Database& database, const nlohmann::ordered_json& gameData,
                              const std::string& contentRoot, std::string* error, bool selfTestRecords = false);

}  // namespace localserver
