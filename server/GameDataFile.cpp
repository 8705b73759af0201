/*
 * Loads the game data document and checks that the members named in its tables have the JSON type
 * and range the server expects. LoadGameDataFile reads and parses the text, then passes the
 * document to CheckGameData, which unwraps it with GameDataInner and runs a single Checker over it
 * section by section. The Checker keeps the first problem it meets and ignores later ones, so the
 * order of the Section and Entry calls decides which fault is reported. Absent and null members of
 * a record pass, so code that reads the document has to bring its own defaults.
 */
#include "GameDataFile.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/assets/Content.h"
#include "platform/text/JsonText.h"

namespace localserver {

using nlohmann::ordered_json;

namespace {

// Amounts and prices the calls turn into whole numbers stay well inside 64 bits.
constexpr double kLargestNumber = 1e15;

// A new kind needs a case in Test as well; without one it falls through to the final refusal, and
// a member of that kind would be rejected whenever it is present.
enum class Kind { Flag, Int32, Int64, Number, Text, Int32List, NumberList, TextList, NumberRows };

struct Field {
    const char* name;
    Kind kind;
};

// Integers pass as well as fractions, and both bounds are inclusive. The limit of 1e15 lies below
// 2^53, so a whole number within it converts to double without rounding.
bool IsNumber(const ordered_json& v) {
    return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= kLargestNumber;
}

// The JSON library can store a non-negative integer as unsigned, so one above `high` is refused
// before it is read as signed: 9223372036854775808 would otherwise wrap to the lowest int64_t and
// pass the Int64 range. The cast needs `high` to be non-negative, as it is for both ranges used
// here. A number written as 1.0 is a float and is refused.
bool IsInteger(const ordered_json& v, int64_t low, int64_t high) {
    if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(high)))
        return false;
    const int64_t n = v.get<int64_t>();
    return n >= low && n <= high;
}

// An empty list passes. A null element is put to the test like any other and fails it, unlike a
// null member of a record, which counts as absent.
bool AllOf(const ordered_json& v, bool (*test)(const ordered_json&)) {
    if (!v.is_array()) return false;
    for (const auto& e : v)
        if (!test(e)) return false;
    return true;
}

bool IsInt32(const ordered_json& v) { return IsInteger(v, INT32_MIN, INT32_MAX); }
bool IsText(const ordered_json& v) { return v.is_string(); }
// Wrapping AllOf in a plain function lets AllOf take it as its test, which is how rows are
// checked: [[1, 2], []] passes, while [1, 2] fails because 1 is not a list.
bool IsNumberList(const ordered_json& v) { return AllOf(v, IsNumber); }

// Whether the value is of the kind, and the kind's name for the message.
std::pair<bool, const char*> Test(const ordered_json& v, Kind kind) {
    switch (kind) {
        case Kind::Flag: return {v.is_boolean(), "true or false"};
        case Kind::Int32: return {IsInt32(v), "a 32-bit integer"};
        case Kind::Int64: return {IsInteger(v, INT64_MIN, INT64_MAX), "an integer"};
        case Kind::Number: return {IsNumber(v), "a number from -1e15 to 1e15"};
        case Kind::Text: return {v.is_string(), "a text"};
        case Kind::Int32List: return {AllOf(v, IsInt32), "a list of 32-bit integers"};
        case Kind::NumberList: return {IsNumberList(v), "a list of numbers from -1e15 to 1e15"};
        case Kind::TextList: return {AllOf(v, IsText), "a list of texts"};
        case Kind::NumberRows: return {AllOf(v, IsNumberList), "a list of lists of numbers from -1e15 to 1e15"};
    }
    return {false, ""};
}

// A number is quoted with its value because its range may be the fault: 3000000000 for an Int32
// member is reported as "found the number 3000000000". For a list, the message names the list and
// not the element that failed.
std::string KindOf(const ordered_json& v) {
    switch (v.type()) {
        case ordered_json::value_t::string: return "a text";
        case ordered_json::value_t::boolean: return "true or false";
        case ordered_json::value_t::array: return "a list";
        case ordered_json::value_t::object: return "an object";
        case ordered_json::value_t::null: return "null";
        default: return "the number " + v.dump();
    }
}

// Holds a reference to the document, which must outlive it. Once problem_ is set, the remaining
// checks do nothing.
class Checker {
public:
    explicit Checker(const ordered_json& inner) : inner_(inner) {}

    // The section must be an object when present; with fields, each of its
    // records must be an object whose listed members, when present, are of their kind.
    void Section(const char* name, std::vector<Field> fields, bool recordsAreObjects = true) {
        const ordered_json* section = Find(inner_, name);
        if (!section || problem_) return;
        const std::string path = std::string("gameData.") + name;
        if (!section->is_object()) return Fail(path, "an object", *section);
        // Without this stop, an empty field list would still require each record to be an object.
        if (!recordsAreObjects) return;
        for (const auto& [id, record] : section->items()) {
            Record(path + "." + id, record, fields);
            if (problem_) return;
        }
    }

    // One record of a section holding records by id (gameConfig.default, config.config).
    void Entry(const char* section, const char* id, std::vector<Field> fields) {
        // A missing or misshapen section is passed over silently here, so a Section call for the
        // same name has to come first to report it.
        const ordered_json* outer = Find(inner_, section);
        const ordered_json* record = outer && outer->is_object() ? Find(*outer, id) : nullptr;
        if (record && !problem_) Record(std::string("gameData.") + section + "." + id, *record, fields);
    }

    const std::optional<std::string>& problem() const { return problem_; }

private:
    // Treats null as missing, so "amount1": null is accepted in the same way as leaving amount1
    // out.
    static const ordered_json* Find(const ordered_json& object, const char* name) {
        auto it = object.find(name);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }

    void Record(const std::string& path, const ordered_json& record, const std::vector<Field>& fields) {
        if (!record.is_object()) return Fail(path, "an object", record);
        // Fields are tried in the order of the table, not of the document, and the first bad one
        // ends the record.
        for (const Field& field : fields) {
            const ordered_json* value = Find(record, field.name);
            if (!value) continue;
            auto [ok, wanted] = Test(*value, field.kind);
            if (!ok) return Fail(path + "." + field.name, wanted, *value);
        }
    }

    void Fail(const std::string& path, const char* wanted, const ordered_json& found) {
        if (!problem_) problem_ = path + ": expected " + wanted + ", found " + KindOf(found);
    }

    const ordered_json& inner_;
    std::optional<std::string> problem_;
};

}  // namespace

// Returns a reference into its argument, so the document must stay alive while the result is used.
const ordered_json& GameDataInner(const ordered_json& document) {
    if (document.is_object()) {
        auto it = document.find("gameData");
        if (it != document.end() && it->is_object()) return *it;
    }
    return document;
}

std::optional<std::string> CheckGameData(const ordered_json& document) {
    if (!document.is_object()) return std::string("the game data: expected an object, found ") + KindOf(document);
    // A gameData member that is present but null is refused here, unlike null members further in.
    // Without this test GameDataInner would fall back to the outer object, and the sections would
    // simply seem absent.
    if (auto it = document.find("gameData"); it != document.end() && !it->is_object())
        return std::string("gameData: expected an object, found ") + KindOf(*it);
    Checker check(GameDataInner(document));
    // Members that are not listed in these tables pass unchecked. Relations between members, such
    // as equal list lengths or ids that name existing records, are not tested either.
    check.Section("resources", {{"premium", Kind::Flag},
                                {"initial", Kind::Int32},
                                {"premium_conversion_range", Kind::Int32List},
                                {"premium_conversion_value", Kind::Int32List},
                                {"interpolate_conversion", Kind::Flag},
                                {"min_warehouse_capacity", Kind::Int32}});
    check.Section("inApps", {{"resource1", Kind::Text},
                             {"resource2", Kind::Text},
                             {"resource3", Kind::Text},
                             {"amount1", Kind::Number},
                             {"amount2", Kind::Number},
                             {"amount3", Kind::Number}});
    check.Section("premiumResearches", {{"is_in_app", Kind::Flag},
                                        {"in_app", Kind::Text},
                                        {"max_level", Kind::Int32},
                                        {"prices", Kind::NumberRows}});
    // Only the section itself has to be an object; its records may be of any JSON type.
    check.Section("boosters", {}, false);
    // Dates take 64 bits, since an Int32 would end at 2147483647.
    check.Section("events", {{"start_date", Kind::Int64}, {"end_date", Kind::Int64}});
    check.Section("eventRewards", {{"event_id", Kind::Text},
                                   {"objective", Kind::Number},
                                   {"gems", Kind::Int32},
                                   {"items", Kind::TextList},
                                   {"items_amounts", Kind::Int32List}});
    // The item, inventory and character templates the item calls check requests against.
    check.Section("items", {{"type", Kind::Text},
                            {"is_stackable", Kind::Flag},
                            {"stack_size", Kind::Int32},
                            {"categories", Kind::TextList},
                            {"stats_modified", Kind::TextList},
                            {"stats_modified_values", Kind::TextList},
                            {"crafting_materials", Kind::TextList},
                            {"crafting_amount", Kind::Int32List},
                            {"crafting_currency", Kind::Text},
                            {"crafting_cost", Kind::Int32}});
    check.Section("inventories", {{"affect_owner", Kind::Flag},
                                  {"size", Kind::Int32List},
                                  {"upgrade_resource", Kind::Text},
                                  {"upgrade_cost", Kind::Int32List},
                                  {"slot_groups", Kind::TextList}});
    check.Section("characters", {{"max_level", Kind::Int32},
                                 {"evolution_items", Kind::TextList},
                                 {"evolution_quantity", Kind::Int32List},
                                 {"evolution_resources", Kind::TextList},
                                 {"evolution_amounts", Kind::Int32List},
                                 {"evolution_target", Kind::Text},
                                 {"hp", Kind::Int32List},
                                 {"hp_curve", Kind::Text}});
    check.Section("questGroups", {{"start_date", Kind::Int64},
                                  {"end_date", Kind::Int64},
                                  {"active_on_register", Kind::Flag},
                                  {"active_quests", Kind::Int32},
                                  {"manager", Kind::Text},
                                  {"quests", Kind::TextList}});
    check.Section("quests", {{"resolved_at_server", Kind::Flag},
                             {"reward_resource", Kind::TextList},
                             {"reward_amount", Kind::Int32List},
                             {"reward_gacha", Kind::Text}});
    check.Section("questGachas", {{"types", Kind::TextList}, {"items", Kind::TextList}, {"values", Kind::Int32List}});
    // The empty field list still makes each record an object; the Entry call after it then checks
    // the members of the one record that is read.
    check.Section("gameConfig", {});
    check.Entry("gameConfig", "default", {{"premium_multiply_cost", Kind::Number}});
    check.Section("config", {});
    check.Entry("config", "config", {{"video_wait_time", Kind::Number},
                                     {"video_base_amount", Kind::Number},
                                     {"video_step_amount", Kind::Number}});
    return check.problem();
}

std::optional<ordered_json> LoadGameDataFile(const std::string& contentRoot, std::string* error) {
    auto text = platform::Content::ReadText(contentRoot, kGameDataFile);
    // An empty object has no member that could be at fault, so it is returned without a check and
    // `error` is left untouched.
    if (!text) return ordered_json::object();
    const std::string where = contentRoot + "/" + kGameDataFile;
    ordered_json document;
    std::string problem;
    if (!platform::JsonText::Parse(*text, document, &problem)) {
        if (error) *error = where + " is not JSON: " + problem;
        return std::nullopt;
    }
    // The parser accepts any JSON value, so a top-level list or number gets this far and is
    // refused here.
    if (auto fault = CheckGameData(document)) {
        if (error) *error = where + ": " + *fault;
        return std::nullopt;
    }
    return document;
}

}  // namespace localserver
