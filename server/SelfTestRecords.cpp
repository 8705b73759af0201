/*
 * Merges extra records from one JSON file of the content folder into data the caller already
 * holds. Member reads the file anew for each call and picks one top-level object, and AddSections
 * copies its records section by section. The three Add functions report a failure with a reason,
 * while the sales lookup falls back to an empty object.
 */
#include "SelfTestRecords.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/text/JsonText.h"

namespace localserver {

namespace {

// Returns false in every case so that a caller can report and return in one statement. The error
// pointer may be null, as SelfTestAccountSales passes it.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = std::string(kSelfTestRecordsFile) + ": " + why;
    return false;
}

// The member of the file, an object of sections; null (with the reason) when the file does not read.
const nlohmann::ordered_json* Member(const std::string& contentRoot, const char* name, nlohmann::ordered_json& file,
                                     std::string* error) {
    auto text = platform::Content::ReadText(contentRoot, kSelfTestRecordsFile);
    if (!text) return Fail(error, "missing (the store's test mode adds its records)"), nullptr;
    if (!platform::JsonText::Parse(*text, file) || !file.is_object())
        return Fail(error, "not a JSON object"), nullptr;
    // The result points into the caller's file object, which has to stay alive and unchanged while
    // the pointer is used.
    auto it = file.find(name);
    if (it == file.end() || !it->is_object()) return Fail(error, std::string("no \"") + name + "\" object"), nullptr;
    return &*it;
}

// Each record of each section of `added` into the same section of `target`, under its id.
bool AddSections(const nlohmann::ordered_json& added, nlohmann::ordered_json& target, const std::string& where,
                 std::string* error) {
    if (!target.is_object()) target = nlohmann::ordered_json::object();
    for (const auto& [section, records] : added.items()) {
        // Sections merged before this one stay in the target when a later one is refused.
        if (!records.is_object()) return Fail(error, where + "." + section + " is not an object of records");
        // Taken anew in each pass, because ordered_json keeps its members in a vector and adding a
        // section can move the others.
        nlohmann::ordered_json& into = target[section];
        if (!into.is_object()) into = nlohmann::ordered_json::object();
        // A record with an id already present is replaced whole, not merged member by member:
        // {"a": {"x": 1}} with {"a": {"y": 2}} added becomes {"a": {"y": 2}}. Other ids stay.
        for (const auto& [id, record] : records.items()) into[id] = record;
    }
    return true;
}

}  // namespace

bool AddSelfTestRecords(const std::string& contentRoot, nlohmann::ordered_json& gameData, std::string* error) {
    nlohmann::ordered_json file;
    const nlohmann::ordered_json* added = Member(contentRoot, "gameData", file, error);
    if (!added) return false;
    // Reached only once the file has been read, so a missing or malformed file leaves gameData
    // untouched. The inner member is created when absent.
    if (!gameData.is_object()) gameData = nlohmann::ordered_json::object();
    return AddSections(*added, gameData["gameData"], "gameData", error);
}

bool AddSelfTestAccountRecords(const std::string& contentRoot, nlohmann::ordered_json& records, std::string* error) {
    nlohmann::ordered_json file;
    const nlohmann::ordered_json* added = Member(contentRoot, "newAccount", file, error);
    return added && AddSections(*added, records, "newAccount", error);
}

bool AddSelfTestGachas(const std::string& contentRoot, nlohmann::ordered_json& gachas, std::string* error) {
    nlohmann::ordered_json file;
    const nlohmann::ordered_json* added = Member(contentRoot, "gachas", file, error);
    return added && AddSections(*added, gachas, "gachas", error);
}

nlohmann::ordered_json SelfTestAccountSales(const std::string& contentRoot) {
    nlohmann::ordered_json file;
    const nlohmann::ordered_json* sales = Member(contentRoot, "accountSales", file, nullptr);
    // Returns a copy, since the pointer leads into the local file object.
    return sales ? *sales : nlohmann::ordered_json::object();
}

}  // namespace localserver
