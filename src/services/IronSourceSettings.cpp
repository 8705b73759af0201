/*
 * Turns the parsed settings asset into the ids the ad provider starts with.
 */
#include "services/IronSourceSettings.h"

#include <nlohmann/json.hpp>

#include "kernel/json/JsonSystem.h"
#include "platform/core/Log.h"

namespace services {

IronSourceSettings IronSourceSettings::FromJson(const nlohmann::ordered_json& json) {
    IronSourceSettings settings;
    kernel::JsonSystem reader;
    if (kernel::JsonStatus s = reader.PopulateTree(json, settings); !s) {
        platform::Log::Error("Settings asset 'IronSourceSettings' does not read: " + s.error());
        // A fresh object is returned because a failed read may already have filled one id.
        return IronSourceSettings{};
    }
    return settings;
}

}  // namespace services
