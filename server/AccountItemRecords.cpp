#include "AccountItemRecords.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "Database.h"
#include "platform/assets/Content.h"

namespace localserver {

using nlohmann::ordered_json;

namespace {

constexpr const char* kKinds[] = {"items", "inventories", "characters"};

ordered_json ObjectMember(const ordered_json& document, const char* name) {
    if (!document.is_object()) return ordered_json::object();
    auto it = document.find(name);
    return it != document.end() && it->is_object() ? *it : ordered_json::object();
}

// Upper case without surrounding blanks, as the client reads category names.
std::string CategoryName(std::string text) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

ordered_json* FindRecord(ordered_json& map, const std::string& id) {
    auto it = map.is_object() ? map.find(id) : map.end();
    return it != map.end() && it->is_object() ? &*it : nullptr;
}

const ordered_json* FindRecord(const ordered_json& map, const std::string& id) {
    return FindRecord(const_cast<ordered_json&>(map), id);
}

ordered_json LoadItemRecords(Database& database, const std::string& userId, const ordered_json& newAccount) {
    ordered_json records = ordered_json::object();
    bool stored = false;
    for (const char* kind : kKinds) {
        auto text = database.LoadDocument(userId, kind);
        stored = stored || text.has_value();
        auto parsed = text ? ordered_json::parse(*text, nullptr, false) : ordered_json();
        records[kind] = parsed.is_object() ? std::move(parsed) : ordered_json::object();
    }
    if (!stored) {
        for (const char* kind : kKinds) records[kind] = ObjectMember(newAccount, kind);
        StoreItemRecords(database, userId, records);
    }
    return records;
}

bool StoreItemRecords(Database& database, const std::string& userId, const ordered_json& records) {
    for (const char* kind : kKinds)
        if (!database.StoreDocument(userId, kind, ObjectMember(records, kind).dump())) return false;
    return true;
}

ordered_json* InventoryHolding(ordered_json& records, const std::string& itemId) {
    for (auto& [id, inventory] : records["inventories"].items())
        if (inventory.is_object() && SlotOf(inventory, itemId)) return &inventory;
    return nullptr;
}

ordered_json LoadNewAccountRecords(const std::string& contentRoot) {
    auto text = platform::Content::ReadText(contentRoot, "server/NewAccount.json");
    ordered_json document = text ? ordered_json::parse(*text, nullptr, false) : ordered_json::object();
    if (!document.is_object()) document = ordered_json::object();
    ordered_json records = ordered_json::object();
    for (const char* kind : kKinds) records[kind] = ObjectMember(document, kind);
    return records;
}

int64_t Whole(const ordered_json& record, const char* name) {
    auto it = record.find(name);
    if (it == record.end() || !it->is_number()) return 0;
    const double value = std::floor(it->get<double>());
    return std::isfinite(value) && std::fabs(value) < 9e15 ? static_cast<int64_t>(value) : 0;
}

std::string TextOf(const ordered_json& record, const char* name) {
    auto it = record.find(name);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string SlotItem(const ordered_json& inventory, int position) {
    auto slots = inventory.find("slots");
    if (slots == inventory.end() || !slots->is_array()) return {};
    for (const auto& slot : *slots)
        if (slot.is_object() && Whole(slot, "position") == position) return TextOf(slot, "itemId");
    return {};
}

void SetOrRemoveSlot(ordered_json& inventory, int position, const std::string& itemId) {
    ordered_json& slots = inventory["slots"];
    if (!slots.is_array()) slots = ordered_json::array();
    ordered_json kept = ordered_json::array();
    bool placed = itemId.empty();
    for (auto& slot : slots) {
        if (!slot.is_object()) continue;
        const int64_t at = Whole(slot, "position");
        if (at == position) continue;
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
    if (slots == inventory.end() || !slots->is_array() || itemId.empty()) return std::nullopt;
    for (const auto& slot : *slots)
        if (slot.is_object() && TextOf(slot, "itemId") == itemId)
            return static_cast<int>(Whole(slot, "position"));
    return std::nullopt;
}

int InventoryRules::SlotCount() const {
    if (!definition_) return 0;
    auto sizes = definition_->find("size");
    if (sizes == definition_->end() || !sizes->is_array() || sizes->empty() || !sizes->back().is_number())
        return 0;
    return static_cast<int>(std::clamp<int64_t>(sizes->back().get<int64_t>(), 0, 10000));
}

bool InventoryRules::Admits(int position, const ordered_json& itemDefinition) const {
    if (!IsSlot(position)) return false;
    auto groups = definition_->find("slot_groups");
    if (groups == definition_->end() || !groups->is_array() || groups->empty()) return false;
    const ordered_json& group = static_cast<size_t>(position) < groups->size()
                                    ? (*groups)[static_cast<size_t>(position)]
                                    : groups->back();
    const std::string category = CategoryName(group.is_string() ? group.get<std::string>() : std::string());
    if (category == "ALL") return true;
    auto categories = itemDefinition.find("categories");
    if (categories == itemDefinition.end() || !categories->is_array()) return false;
    return std::any_of(categories->begin(), categories->end(), [&](const ordered_json& c) {
        return c.is_string() && CategoryName(c.get<std::string>()) == category;
    });
}

}  // namespace localserver
