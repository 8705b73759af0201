#include "ItemServiceCalls.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "AccountItemRecords.h"
#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "GameDataFile.h"
#include "JsonMembers.h"
#include "UserCalls.h"
#include "server/protocol/ErrorCodes.h"

namespace localserver {

using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

std::optional<int64_t> Decimal(const ordered_json& p, const char* name) {
    return DecimalTextParameter(p, name);
}

bool ValidTime(const std::optional<int64_t>& time) {
    return time && *time >= 0;
}

// An id of a new record: letters, digits, "-" and "_", at most 64 of them.
bool IsInstanceId(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The texts and whole numbers of an array member of a template.
std::vector<std::string> Texts(const ordered_json& record, const char* name) {
    std::vector<std::string> out;
    if (const ordered_json* list = ArrayMember(record, name))
        for (const auto& v : *list) out.push_back(v.is_string() ? v.get<std::string>() : std::string());
    return out;
}
// The entry i of a list of amounts; 0 when absent, and never below 0.
int64_t AmountAt(const ordered_json& record, const char* name, size_t i) {
    const ordered_json* list = ArrayMember(record, name);
    return list && i < list->size() ? std::max<int64_t>(0, WholeValue((*list)[i])) : 0;
}

int64_t ResourceHeld(const ordered_json& player, const std::string& resource) {
    const ordered_json* resources = ObjectMember(player, "resources");
    return resource.empty() || !resources ? 0 : WholeMember(*resources, resource.c_str());
}
void ChangeResource(ordered_json& player, const std::string& resource, int64_t delta) {
    if (resource.empty() || delta == 0) return;
    if (!player["resources"].is_object()) player["resources"] = ordered_json::object();
    player["resources"][resource] = ResourceHeld(player, resource) + delta;
}

ordered_json WithMessage(ordered_json dynamicData) {
    ordered_json reply = OkReply();
    reply["message"] = "";
    reply["dynamicData"] = std::move(dynamicData);
    return reply;
}

// The game data's templates the calls check requests against.
struct Templates {
    ordered_json items, inventories, characters, resources;
};

// The session's account while a call runs: its player record and its item records.
struct Account {
    ordered_json player;
    ordered_json records;
    ordered_json& items() { return records["items"]; }
    ordered_json& inventories() { return records["inventories"]; }
};

// The item of the inventory of that template: the first with units, else the last met.
ordered_json* HeldOfTemplate(Account& a, const ordered_json& inventory, const std::string& templateId) {
    ordered_json* lastEmpty = nullptr;
    const ordered_json* slots = ArrayMember(inventory, "slots");
    if (!slots) return nullptr;
    for (const auto& slot : *slots) {
        ordered_json* item = slot.is_object() ? FindRecord(a.items(), TextMember(slot, "itemId")) : nullptr;
        if (!item || TextMember(*item, "templateId") != templateId) continue;
        if (WholeMember(*item, "quantity") > 0) return item;
        lastEmpty = item;
    }
    return lastEmpty;
}
ordered_json* HeldOfTemplate(Account& a, const std::vector<ordered_json*>& inventories,
                             const std::string& templateId) {
    ordered_json* found = nullptr;
    for (ordered_json* inventory : inventories) {
        ordered_json* item = HeldOfTemplate(a, *inventory, templateId);
        if (item && WholeMember(*item, "quantity") > 0) return item;
        if (item) found = item;
    }
    return found;
}

// The first failing code of the crafting materials of the template, 0 when they are all held.
int CheckMaterials(Account& a, const ordered_json& definition,
                   const std::vector<ordered_json*>& inventories) {
    const auto materials = Texts(definition, "crafting_materials");
    if (!materials.empty() && Lower(materials.front()).find("none") != std::string::npos)
        return ErrorCodes::ItemsInvalidOperation;
    for (size_t i = 0; i < materials.size(); ++i) {
        ordered_json* held = HeldOfTemplate(a, inventories, materials[i]);
        if (!held) return ErrorCodes::ItemsSourceItemNotFound;
        if (WholeMember(*held, "quantity") < AmountAt(definition, "crafting_amount", i))
            return ErrorCodes::ItemsCraftingInsufficientItems;
    }
    return 0;
}
// Takes the materials; a used-up one loses its slot in `dropFrom` when given.
void ConsumeMaterials(Account& a, const ordered_json& definition,
                      const std::vector<ordered_json*>& inventories, ordered_json* dropFrom,
                      ordered_json& changed) {
    const auto materials = Texts(definition, "crafting_materials");
    for (size_t i = 0; i < materials.size(); ++i) {
        ordered_json* held = HeldOfTemplate(a, inventories, materials[i]);
        (*held)["quantity"] = WholeMember(*held, "quantity") - AmountAt(definition, "crafting_amount", i);
        const std::string id = TextMember(*held, "id");
        changed[id] = *held;
        if (dropFrom && WholeMember(*held, "quantity") == 0)
            if (auto slot = SlotOf(*dropFrom, id)) SetOrRemoveSlot(*dropFrom, *slot, "");
    }
}

ordered_json DoCraft(const Templates& t, Account& a, const ordered_json& p) {
    if (!ValidTime(Decimal(p, "Time"))) return FailReply(ErrorCodes::ItemsInvalidTime);
    auto templateId = TextParameter(p, "item");
    auto instanceId = TextParameter(p, "dynamic_id");
    auto inventoryId = TextParameter(p, "craft_inventory");
    auto quantity = IntegerParameter(p, "quantity");
    if (!templateId || !instanceId || !inventoryId || !quantity) return FailReply(ErrorCodes::BadParameters);
    if (*quantity <= 0) return FailReply(ErrorCodes::ItemsNoQuantity);
    const ordered_json* definition = FindRecord(t.items, *templateId);
    if (!definition) return FailReply(ErrorCodes::ItemsInvalidTemplateId);
    ordered_json* inventory = FindRecord(a.inventories(), *inventoryId);
    if (!inventory) return FailReply(ErrorCodes::InventoryInvalidInstanceId);
    const ordered_json* existing = FindRecord(a.items(), *instanceId);
    if (existing ? TextMember(*existing, "templateId") != *templateId : !IsInstanceId(*instanceId))
        return FailReply(ErrorCodes::ItemsInvalidInstanceId);

    const std::string currency = TextMember(*definition, "crafting_currency");
    const int64_t cost = WholeMember(*definition, "crafting_cost");
    if (ResourceHeld(a.player, currency) < cost)
        return FailReply(ErrorCodes::ItemsCraftingNotEnoughResources);
    if (int code = CheckMaterials(a, *definition, {inventory})) return FailReply(code);
    // A new instance, or one without a slot, takes the first empty slot that admits it.
    std::optional<int> slot;
    if (!existing || !InventoryHolding(a.records, *instanceId)) {
        InventoryRules rules(FindRecord(t.inventories, TextMember(*inventory, "templateId")));
        for (int position = 0; position < rules.SlotCount() && !slot; ++position)
            if (rules.Admits(position, *definition) && SlotItem(*inventory, position).empty())
                slot = position;
        if (!slot) return FailReply(ErrorCodes::InventoryFull);
    }

    ChangeResource(a.player, currency, -cost);
    ordered_json changed = ordered_json::object();
    ConsumeMaterials(a, *definition, {inventory}, inventory, changed);
    ordered_json& items = a.items();
    if (!items.contains(*instanceId))
        items[*instanceId] = {{"id", *instanceId},
                              {"templateId", *templateId},
                              {"level", 0},
                              {"quantity", 0},
                              {"stats_modified", ordered_json::array()},
                              {"stats_modified_values", ordered_json::array()},
                              {"inventory", ""}};
    ordered_json& crafted = items[*instanceId];
    crafted["quantity"] = WholeMember(crafted, "quantity") + *quantity;
    if (slot) {
        SetOrRemoveSlot(*inventory, *slot, *instanceId);
        crafted["inventory"] = *inventoryId;
    }
    changed[*instanceId] = crafted;
    ordered_json reply = OkReply();
    reply["message"] = "";
    reply["model"] = a.player;
    reply["dynamicData"] = {{"items", changed}, {"inventories", {{*inventoryId, *inventory}}}};
    return reply;
}

ordered_json DoImprove(const Templates& t, Account& a, const ordered_json& p) {
    if (!ValidTime(Decimal(p, "Time"))) return FailReply(ErrorCodes::ItemsInvalidTime);
    auto itemId = TextParameter(p, "Id");
    if (!itemId) return FailReply(ErrorCodes::BadParameters);
    ordered_json* item = FindRecord(a.items(), *itemId);
    if (!item) return FailReply(ErrorCodes::ItemsInvalidInstanceId);
    const ordered_json* definition = FindRecord(t.items, TextMember(*item, "templateId"));
    if (!definition) return FailReply(ErrorCodes::ItemsInvalidTemplateId);
    // Materials come from the inventory holding the item first, then the others.
    std::vector<ordered_json*> inventories;
    ordered_json* holder = InventoryHolding(a.records, *itemId);
    if (holder) inventories.push_back(holder);
    for (auto& [id, inventory] : a.inventories().items())
        if (inventory.is_object() && &inventory != holder) inventories.push_back(&inventory);
    if (int code = CheckMaterials(a, *definition, inventories)) return FailReply(code);

    ordered_json changed = ordered_json::object();
    ConsumeMaterials(a, *definition, inventories, nullptr, changed);
    (*item)["level"] = WholeMember(*item, "level") + 1;
    changed[*itemId] = *item;
    ordered_json reply = OkReply();
    reply["message"] = "";
    reply["model"] = a.player;
    reply["dynamicData"] = {{"items", changed}};
    return reply;
}

// The item of the source slot to the target slot, the target's item to the source slot.
ordered_json Exchange(const Templates& t, Account& a, const std::string& sourceId,
                      const std::optional<int64_t>& sourceSlot, const std::string& targetId,
                      const std::optional<int64_t>& targetSlot) {
    ordered_json* source = FindRecord(a.inventories(), sourceId);
    ordered_json* target = FindRecord(a.inventories(), targetId);
    if (!source || !target) return FailReply(ErrorCodes::InventoryInvalidInstanceId);
    InventoryRules sourceRules(FindRecord(t.inventories, TextMember(*source, "templateId")));
    InventoryRules targetRules(FindRecord(t.inventories, TextMember(*target, "templateId")));
    if (!sourceSlot || !targetSlot || !sourceRules.IsSlot(static_cast<int>(*sourceSlot)) ||
        !targetRules.IsSlot(static_cast<int>(*targetSlot)))
        return FailReply(ErrorCodes::InventoryInvalidSlot);
    const int from = static_cast<int>(*sourceSlot), to = static_cast<int>(*targetSlot);
    const std::string movedId = SlotItem(*source, from);
    ordered_json* moved = FindRecord(a.items(), movedId);
    if (!moved) return FailReply(ErrorCodes::InventoryInvalidSlot);
    if (WholeMember(*moved, "quantity") <= 0) return FailReply(ErrorCodes::ItemsNoQuantity);

    const std::string otherId = SlotItem(*target, to);
    SetOrRemoveSlot(*source, from, otherId);
    SetOrRemoveSlot(*target, to, movedId);
    ordered_json items = ordered_json::object();
    (*moved)["inventory"] = targetId;
    items[movedId] = *moved;
    if (ordered_json* other = FindRecord(a.items(), otherId)) {
        (*other)["inventory"] = sourceId;
        items[otherId] = *other;
    }
    ordered_json inventories = {{sourceId, *source}};
    inventories[targetId] = *target;
    ordered_json reply = WithMessage({{"inventories", inventories}, {"items", items}});
    reply["inventoryId"] = sourceId;
    return reply;
}

ordered_json DoMove(const Templates& t, Account& a, const ordered_json& p) {
    if (!ValidTime(Decimal(p, "time"))) return FailReply(ErrorCodes::InventoryInvalidTime);
    auto sourceId = TextParameter(p, "dynamicInventoryId");
    auto targetId = TextParameter(p, "targetInventoryId");
    if (!sourceId || !targetId) return FailReply(ErrorCodes::BadParameters);
    return Exchange(t, a, *sourceId, Decimal(p, "sourceSlotId"), *targetId, Decimal(p, "targetSlotId"));
}

ordered_json DoSwap(const Templates& t, Account& a, const ordered_json& p) {
    if (!ValidTime(Decimal(p, "time"))) return FailReply(ErrorCodes::InventoryInvalidTime);
    auto inventoryId = TextParameter(p, "dynamicInventoryId");
    if (!inventoryId) return FailReply(ErrorCodes::BadParameters);
    return Exchange(t, a, *inventoryId, Decimal(p, "sourceSlotId"), *inventoryId, Decimal(p, "targetSlotId"));
}

ordered_json DoRemove(const Templates&, Account& a, const ordered_json& p) {
    if (!ValidTime(Decimal(p, "time"))) return FailReply(ErrorCodes::InventoryInvalidTime);
    auto inventoryId = TextParameter(p, "dynamicInventoryId");
    auto itemId = TextParameter(p, "dynamicItemId");
    auto quantity = Decimal(p, "quantity");
    if (!inventoryId || !itemId || !quantity) return FailReply(ErrorCodes::BadParameters);
    ordered_json* inventory = FindRecord(a.inventories(), *inventoryId);
    if (!inventory) return FailReply(ErrorCodes::InventoryInvalidInstanceId);
    auto slot = SlotOf(*inventory, *itemId);
    ordered_json* item = FindRecord(a.items(), *itemId);
    if (!slot || !item) return FailReply(ErrorCodes::InventoryInvalidSlot);
    // A removal of 0 or fewer units would add units.
    const int64_t held = WholeMember(*item, "quantity");
    if (*quantity <= 0 || held < *quantity) return FailReply(ErrorCodes::ItemsNoQuantity);

    ordered_json items = ordered_json::object();
    if (held == *quantity) {
        SetOrRemoveSlot(*inventory, *slot, "");
        a.items().erase(*itemId);
    } else {
        (*item)["quantity"] = held - *quantity;
        items[*itemId] = *item;
    }
    ordered_json reply = WithMessage({{"inventories", {{*inventoryId, *inventory}}}, {"items", items}});
    reply["inventoryId"] = *inventoryId;
    return reply;
}

ordered_json DoEvolve(const Templates& t, Account& a, const ordered_json& p) {
    if (!ValidTime(Decimal(p, "time"))) return FailReply(ErrorCodes::CharacterInvalidTime);
    auto characterId = TextParameter(p, "id");
    if (!characterId) return FailReply(ErrorCodes::BadParameters);
    ordered_json* character = FindRecord(a.records["characters"], *characterId);
    if (!character) return FailReply(ErrorCodes::CharacterInvalidInstanceId);
    const ordered_json* definition = FindRecord(t.characters, TextMember(*character, "templateId"));
    if (!definition) return FailReply(ErrorCodes::CharacterInvalidDefinition);
    const std::string target = TextMember(*definition, "evolution_target");
    if (target.empty()) return FailReply(ErrorCodes::CharacterMaxRarityReached);
    if (!FindRecord(t.characters, target)) return FailReply(ErrorCodes::CharacterInvalidDefinition);
    if (WholeMember(*character, "level") < WholeMember(*definition, "max_level"))
        return FailReply(ErrorCodes::CharacterMaxLevelNeeded);

    const auto itemTemplates = Texts(*definition, "evolution_items");
    const auto resources = Texts(*definition, "evolution_resources");
    auto unitsOf = [&a](const std::string& templateId) {
        int64_t units = 0;
        for (auto& [id, item] : a.items().items())
            if (item.is_object() && TextMember(item, "templateId") == templateId)
                units += std::max<int64_t>(0, WholeMember(item, "quantity"));
        return units;
    };
    for (size_t i = 0; i < itemTemplates.size(); ++i)
        if (!itemTemplates[i].empty() &&
            unitsOf(itemTemplates[i]) < AmountAt(*definition, "evolution_quantity", i))
            return FailReply(ErrorCodes::CharacterNoResources);
    for (size_t i = 0; i < resources.size(); ++i)
        if (!resources[i].empty() &&
            ResourceHeld(a.player, resources[i]) < AmountAt(*definition, "evolution_amounts", i))
            return FailReply(ErrorCodes::CharacterNoResources);

    ordered_json items = ordered_json::object();
    for (size_t i = 0; i < itemTemplates.size(); ++i) {
        int64_t due = itemTemplates[i].empty() ? 0 : AmountAt(*definition, "evolution_quantity", i);
        for (auto& [id, item] : a.items().items()) {
            if (due == 0) break;
            if (!item.is_object() || TextMember(item, "templateId") != itemTemplates[i]) continue;
            const int64_t taken = std::min(due, std::max<int64_t>(0, WholeMember(item, "quantity")));
            if (taken == 0) continue;
            item["quantity"] = WholeMember(item, "quantity") - taken;
            due -= taken;
            items[id] = item;
        }
    }
    for (size_t i = 0; i < resources.size(); ++i)
        if (!resources[i].empty())
            ChangeResource(a.player, resources[i], -AmountAt(*definition, "evolution_amounts", i));
    (*character)["templateId"] = target;
    (*character)["level"] = 0;
    (*character)["xp"] = 0;
    ordered_json reply = WithMessage({{"characters", {{*characterId, *character}}}, {"items", items}});
    reply["id"] = *characterId;
    return reply;
}

}  // namespace

struct ItemServiceCalls::Data {
    Templates templates;
    ordered_json newAccount;
};

ItemServiceCalls::ItemServiceCalls(Database& database, const ordered_json& gameData,
                                   const ordered_json& newAccount)
    : database_(database), data_(std::make_unique<Data>()) {
    const ordered_json& inner = GameDataInner(gameData);
    Templates& t = data_->templates;
    for (auto [name, map] : {std::pair{"items", &t.items}, std::pair{"inventories", &t.inventories},
                             std::pair{"characters", &t.characters}, std::pair{"resources", &t.resources}}) {
        const ordered_json* section = ObjectMember(inner, name);
        *map = section ? *section : ordered_json::object();
    }
    data_->newAccount = newAccount;
}

ItemServiceCalls::~ItemServiceCalls() = default;

template <typename Body>
ordered_json ItemServiceCalls::WithAccount(const ordered_json& p, Body body) {
    auto user = SessionAccount(database_, p);
    if (!user) return SessionRefused();
    std::lock_guard lock(PlayerRecordLock());
    Account account{LoadPlayerRecord(database_, data_->templates.resources, *user),
                    LoadItemRecords(database_, *user, data_->newAccount)};
    ordered_json reply = body(data_->templates, account, p);
    if (reply.value("result", 0) != 1) return reply;
    if (!StorePlayerRecord(database_, *user, account.player) ||
        !StoreItemRecords(database_, *user, account.records))
        return FailReply(ErrorCodes::UnexpectedException);
    return reply;
}

ordered_json ItemServiceCalls::Craft(const ordered_json& p) {
    return WithAccount(p, DoCraft);
}
ordered_json ItemServiceCalls::Improve(const ordered_json& p) {
    return WithAccount(p, DoImprove);
}
ordered_json ItemServiceCalls::Move(const ordered_json& p) {
    return WithAccount(p, DoMove);
}
ordered_json ItemServiceCalls::Swap(const ordered_json& p) {
    return WithAccount(p, DoSwap);
}
ordered_json ItemServiceCalls::Remove(const ordered_json& p) {
    return WithAccount(p, DoRemove);
}
ordered_json ItemServiceCalls::Evolve(const ordered_json& p) {
    return WithAccount(p, DoEvolve);
}

void AddItemRecords(ordered_json& dynamicData, Database& database, const std::string& userId,
                    const ordered_json& newAccount) {
    std::lock_guard lock(PlayerRecordLock());
    ordered_json records = LoadItemRecords(database, userId, newAccount);
    for (const char* kind : {"items", "inventories", "characters"}) dynamicData[kind] = records[kind];
}

bool RegisterItemServiceCalls(CallRouter& router, Database& database, const ordered_json& gameData,
                              const std::string& contentRoot, std::string* error) {
    std::optional<ordered_json> newAccount = LoadNewAccountRecords(contentRoot, error);
    if (!newAccount) return false;
    auto calls = std::make_shared<ItemServiceCalls>(database, gameData, *newAccount);
    using Method = ordered_json (ItemServiceCalls::*)(const ordered_json&);
    const std::pair<const char*, Method> routes[] = {
        {"Item/Craft", &ItemServiceCalls::Craft},
        {"/ItemService/ImproveItem", &ItemServiceCalls::Improve},
        {"/InventoryService/Move", &ItemServiceCalls::Move},
        {"/InventoryService/Swap", &ItemServiceCalls::Swap},
        {"/InventoryService/Remove", &ItemServiceCalls::Remove},
        {"/CharacterService/EvolveCharacter", &ItemServiceCalls::Evolve}};
    for (const auto& [path, method] : routes)
        router.Register(path, [calls, method](const ordered_json& p) { return ((*calls).*method)(p); });
    return true;
}

}  // namespace localserver
