#pragma once
// One member of a settings asset read over its default: a member of another
// kind is logged ("Settings asset '<asset>': \"<key>\" is not of its kind;
// kept its default") and leaves the default. For the .cpp files that read
// settings assets; it brings the full JSON header with it.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"

namespace platform {

template <typename T>
void ReadSettingsMember(const nlohmann::ordered_json& settings, const char* asset, const char* key, T& out) {
    auto it = settings.find(key);
    if (it == settings.end()) return;
    try {
        out = it->get<T>();
    } catch (const nlohmann::ordered_json::exception&) {
        Log::Error(std::string("Settings asset '") + asset + "': \"" + key + "\" is not of its kind; kept its default");
    }
}

}  // namespace platform
