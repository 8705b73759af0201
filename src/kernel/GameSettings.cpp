/*
 * Fills a default GameSettings from the asset's JSON through its Visit list; a failed read is
 * logged and a settings object still returned.
 */
#include "kernel/GameSettings.h"

#include <nlohmann/json.hpp>

#include "kernel/json/JsonSystem.h"
#include "platform/core/Log.h"

namespace corebase {

GameSettings GameSettings::FromJson(const nlohmann::ordered_json& json) {
    GameSettings settings;
    kernel::JsonSystem reader;
    if (kernel::JsonStatus s = reader.PopulateTree(json, settings); !s)
        platform::Log::Error("Settings asset 'GameSettings' does not read: " + s.error());
    return settings;
}

}  // namespace corebase
