/*
 * Builds a colour table from a JSON settings asset and answers lookups by key from it. Loading
 * goes member by member: a problem is logged and only the affected part falls back, so a partly
 * malformed asset still loads. Lookups then scan the entries in asset order.
 */
#include "kernel/extensions/ColorLibrary.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace kernel {
namespace {

// Channels that are not numbers keep the colour's own value.
platform::Color ReadColor(const nlohmann::ordered_json& j, platform::Color color, const std::string& where) {
    if (!j.is_object()) {
        platform::Log::Error("#ColorLibrary# " + where + " is not a colour");
        return color;
    }
    // Each name is paired with a pointer into the local copy, so one loop fills the channels in
    // place: { "g": 0.5 } over 0, 0, 0, 1 gives 0, 0.5, 0, 1.
    for (auto [name, channel] :
         {std::pair{"r", &color.r}, {"g", &color.g}, {"b", &color.b}, {"a", &color.a}}) {
        auto it = j.find(name);
        if (it == j.end()) continue;
        if (it->is_number())
            *channel = it->get<float>();
        else
            platform::Log::Error("#ColorLibrary# " + where + " has a channel " + name +
                                 " that is not a number");
    }
    return color;
}

}  // namespace

platform::Color ColorLibrary::GetAssociatedColor(std::string_view key) const {
    // The first match wins, so a later entry with the same key is kept in the list but not
    // returned here.
    for (const auto& node : colors)
        if (node.key == key) return node.color;
    return defaultColor;
}

ColorLibrary ColorLibrary::FromJson(const nlohmann::ordered_json& json) {
    ColorLibrary library;
    if (!json.is_object()) {
        platform::Log::Error("#ColorLibrary# The colour library is not an object");
        return library;
    }
    if (auto it = json.find("defaultColor"); it != json.end())
        library.defaultColor = ReadColor(*it, library.defaultColor, "defaultColor");
    auto colors = json.find("colors");
    if (colors == json.end()) return library;
    if (!colors->is_array()) {
        platform::Log::Error("#ColorLibrary# colors is not a list");
        return library;
    }
    for (const auto& entry : *colors) {
        // The order of these tests matters: entry is const, and indexing a const object by a key
        // it lacks is undefined.
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) {
            platform::Log::Error("#ColorLibrary# A colour entry has no key");
            continue;
        }
        const std::string key = entry["key"].get<std::string>();
        platform::Color color{0, 0, 0, 1};  // channels an entry leaves out are 0
        // An entry without a color member is still added, as 0, 0, 0, 1.
        if (auto c = entry.find("color"); c != entry.end()) color = ReadColor(*c, color, "Colour " + key);
        library.colors.push_back({key, color});
    }
    return library;
}

}  // namespace kernel
