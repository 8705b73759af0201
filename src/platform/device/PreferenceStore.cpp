#include "platform/device/PreferenceStore.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/text/JsonText.h"

namespace platform {

using json = nlohmann::ordered_json;

FilePreferenceStore::FilePreferenceStore(std::string folder) : path_(folder + "/" + kFileName) {
    AtomicFile::RemoveLeftovers(folder);  // a write of the last run that was cut short
    Load();
}

void FilePreferenceStore::Load() {
    auto text = AtomicFile::ReadText(path_);
    if (!text) return;  // a first start: nothing stored yet
    json doc;
    if (!JsonText::Parse(*text, doc) || !doc.is_object()) {
        Log::Error("#Preferences# " + path_ + " is not a JSON object; starting with no preferences");
        return;
    }
    Values& values = mutableValues();
    for (const auto& [key, v] : doc.items()) {
        if (v.is_string())
            values.insert_or_assign(key, Value(v.get<std::string>()));
        else if (v.is_boolean())
            values.insert_or_assign(key, Value(v.get<bool>()));
        else if (v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX)
            values.insert_or_assign(key, Value(static_cast<int>(v.get<int64_t>())));
        else if (v.is_number_float())
            values.insert_or_assign(key, Value(v.get<float>()));
        else
            Log::Warning("#Preferences# Skipping the value of '" + key + "' in " + path_ +
                         ": not a text, number or flag");
    }
}

std::string FilePreferenceStore::ToJsonText() const {
    json doc = json::object();
    for (const auto& entry : values()) {
        const std::string& name = entry.first;
        std::visit([&doc, &name](const auto& x) { doc[name] = x; }, entry.second);
    }
    // Bytes that are not UTF-8 are replaced rather than failing the write.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

FilePreferenceStore::~FilePreferenceStore() { Save(); }

void FilePreferenceStore::Save() {
    if (!unsaved_) return;
    // A write that failed (logged) is tried again at the next change.
    unsaved_ = false;
    if (AtomicFile::WriteText(path_, ToJsonText())) ++writes_;
}

}  // namespace platform
