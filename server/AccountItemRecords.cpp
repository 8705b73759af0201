/*
 * Loads, saves and edits an account's items, inventories and characters as one JSON value with
 * three maps, each map stored as its own database document. An account with no stored document is
 * seeded from the new-account records, which are checked when their file is read. The slot
 * functions work on a single inventory record and keep its slots sorted by position, and
 * InventoryRules answers from a template which item may go where. Apart from the first seeding,
 * edits change only the JSON in memory, so a caller must pass it to StoreItemRecords to keep them.
 */
#include "AccountItemRecords.h"

#include "SelfTestRecords.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "Database.h"
#include "JsonMembers.h"
#include "platform/assets/Content.h"
#include "platform/text/JsonText.h"

namespace localserver {

using nlohmann::ordered_json;

namespace {

constexpr const char* kKinds[] = {"items", "inventories", "characters"};
constexpr const char* kNewAccountFile = "server/NewAccount.json";

// The map member of a document; an empty map when it has none.
ordered_json MapOf(const ordered_json& document, const char* name) {
    const ordered_json* map = ObjectMember(document, name);
    return map ? *map : ordered_json::object();
}

// Upper case without surrounding blanks, as the client reads category names.
std::string CategoryName(std::string text) {
    // The character class functions need an unsigned char value, because a negative plain char
    // would be undefined behaviour for them.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // base() of the reverse iterator points just past the last non-blank character, so " Helmet "
    // ends as "HELMET". Text made only of blanks is already empty by this step.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// The pointer refers into `map`. An ordered_json object keeps its members in a vector, so adding
// or removing members may invalidate it.
ordered_json* FindRecord(ordered_json& map, const std::string& id) {
    auto it = map.is_object() ? map.find(id) : map.end();
    return it != map.end() && it->is_object() ? &*it : nullptr;
}

const ordered_json* FindRecord(const ordered_json& map, const std::string& id) {
    // The cast selects the other overload, which only reads the map. Without it this function
    // would call itself.
    return FindRecord(const_cast<ordered_json&>(map), id);
}

ordered_json LoadItemRecords(Database& database, const std::string& userId, const ordered_json& newAccount) {
    ordered_json records = ordered_json::object();
    bool stored = false;
    for (const char* kind : kKinds) {
        auto text = database.LoadDocument(userId, kind);
        // A document counts as stored even when it does not parse. Such an account gets an empty
        // map for that kind and is not seeded again over its other records.
        stored = stored || text.has_value();
        ordered_json parsed;
        records[kind] = text && platform::JsonText::Parse(*text, parsed) && parsed.is_object()
                            ? std::move(parsed)
                            : ordered_json::object();
    }
    // Seeding happens only when none of the three documents exists. It writes all three, even the
    // empty ones, so the next load finds them and does not seed again.
    if (!stored) {
        for (const char* kind : kKinds) records[kind] = MapOf(newAccount, kind);
        StoreItemRecords(database, userId, records);
    }
    return records;
}

bool StoreItemRecords(Database& database, const std::string& userId, const ordered_json& records) {
    // A map missing from `records` is written as an empty object. Writing stops at the first
    // failure, when earlier kinds have already been handed to the database.
    for (const char* kind : kKinds)
        if (!database.StoreDocument(userId, kind, MapOf(records, kind).dump())) return false;
    return true;
}

// Returns the first match in map order, as a pointer into `records` through which the caller can
// edit the inventory in place.
ordered_json* InventoryHolding(ordered_json& records, const std::string& itemId) {
    for (auto& [id, inventory] : records["inventories"].items())
        if (inventory.is_object() && SlotOf(inventory, itemId)) return &inventory;
    return nullptr;
}

std::optional<ordered_json> LoadNewAccountRecords(const std::string& contentRoot, std::string* error,
                                                  bool withSelfTestRecords) {
    ordered_json records = ordered_json::object();
    for (const char* kind : kKinds) records[kind] = ordered_json::object();
    auto text = platform::Content::ReadText(contentRoot, kNewAccountFile);
    // An absent file is a valid setup and gives three empty maps. This return comes before the
    // self-test records are considered.
    if (!text) return records;
    const std::string where = contentRoot + "/" + kNewAccountFile;
    ordered_json document;
    std::string problem;
    if (!platform::JsonText::Parse(*text, document, &problem)) {
        if (error) *error = where + " is not JSON: " + problem;
        return std::nullopt;
    }
    if (!document.is_object()) {
        if (error) *error = where + ": expected an object";
        return std::nullopt;
    }
    // Each kind a map of records, each under its own id.
    for (const char* kind : kKinds) {
        auto it = document.find(kind);
        // A kind that is absent or null keeps the empty map set at the start, so the file may list
        // only the kinds it needs.
        if (it == document.end() || it->is_null()) continue;
        if (!it->is_object()) {
            if (error) *error = where + ": " + kind + ": expected an object";
            return std::nullopt;
        }
        for (const auto& [id, record] : it->items()) {
            // Records are looked up by their key, so the id inside must agree with it: a key "a1"
            // over a record with id "a2" rejects the whole file.
            if (!record.is_object() || TextMember(record, "id") != id) {
                if (error) *error = where + ": " + kind + "." + id + ": expected a record whose id is " + id;
                return std::nullopt;
            }
        }
        records[kind] = *it;
    }
    // This runs last because the self-test records go over those of the file.
    if (withSelfTestRecords && !AddSelfTestAccountRecords(contentRoot, records, error)) return std::nullopt;
    return records;
}

std::string SlotItem(const ordered_json& inventory, int position) {
    auto slots = inventory.find("slots");
    if (slots == inventory.end() || !slots->is_array()) return {};
    for (const auto& slot : *slots)
        if (slot.is_object() && WholeMember(slot, "position") == position) return TextMember(slot, "itemId");
    return {};
}

void SetOrRemoveSlot(ordered_json& inventory, int position, const std::string& itemId) {
    // The inventory must be an object here. A missing "slots" is created as null by this access
    // and turned into an array by the next line.
    ordered_json& slots = inventory["slots"];
    if (!slots.is_array()) slots = ordered_json::array();
    ordered_json kept = ordered_json::array();
    // Removing a slot is the same pass with nothing left to insert, so an empty id counts as
    // already placed.
    bool placed = itemId.empty();
    for (auto& slot : slots) {
        if (!slot.is_object()) continue;
        const int64_t at = WholeMember(slot, "position");
        // Every entry at the position is dropped, the old occupant as well as duplicates, and the
        // new one is inserted below.
        if (at == position) continue;
        // The new entry goes before the first higher position, which relies on the slots already
        // being sorted. With slots at 0, 2 and 5, setting 3 gives 0, 2, 3, 5; a position above all
        // others is appended after the loop.
        if (!placed && at > position) {
            kept.push_back({{"position", position}, {"itemId", itemId}});
            placed = true;
        }
        kept.push_back(std::move(slot));
    }
    if (!placed) kept.push_back({{"position", position}, {"itemId", itemId}});
    slots = std::move(kept);
}

std::optional<int> SlotOf(const ordered_json& inventory, const std::string& itemId) {
    auto slots = inventory.find("slots");
    // An empty id is never searched for, since it stands for an empty slot and not for an item.
    if (slots == inventory.end() || !slots->is_array() || itemId.empty()) return std::nullopt;
    for (const auto& slot : *slots)
        if (slot.is_object() && TextMember(slot, "itemId") == itemId)
            return static_cast<int>(WholeMember(slot, "position"));
    return std::nullopt;
}

int InventoryRules::SlotCount() const {
    if (!definition_) return 0;
    const ordered_json* sizes = ArrayMember(*definition_, "size");
    if (!sizes || sizes->empty()) return 0;
    // The last entry is the one that counts, so a size of [4, 6, 8] gives 8 slots. The clamp keeps
    // a negative or huge number in the data from becoming a slot count.
    return static_cast<int>(std::clamp<int64_t>(WholeValue(sizes->back()), 0, 10000));
}

bool InventoryRules::Admits(int position, const ordered_json& itemDefinition) const {
    // With a null definition SlotCount is 0 and no position passes, so definition_ can be
    // dereferenced after this check.
    if (!IsSlot(position)) return false;
    const ordered_json* groups = ArrayMember(*definition_, "slot_groups");
    if (!groups || groups->empty()) return false;
    // Positions beyond the list share its last group. With groups ["HEAD", "ALL"] and five slots,
    // position 0 takes only HEAD items and positions 1 to 4 take anything.
    const ordered_json& group = static_cast<size_t>(position) < groups->size()
                                    ? (*groups)[static_cast<size_t>(position)]
                                    : groups->back();
    const std::string category = CategoryName(group.is_string() ? group.get<std::string>() : std::string());
    if (category == "ALL") return true;
    const ordered_json* categories = ArrayMember(itemDefinition, "categories");
    if (!categories) return false;
    return std::any_of(categories->begin(), categories->end(), [&](const ordered_json& c) {
        return c.is_string() && CategoryName(c.get<std::string>()) == category;
    });
}

}  // namespace localserver
