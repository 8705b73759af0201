/*
 * Reads the two debug records from the asset that the scene names, then binds the same objects
 * into the container. Visit hands the records over by reference, so reading changes them in place.
 */
#include "server/DebugSettings.h"

#include <nlohmann/json.hpp>

#include "kernel/json/SettingsReader.h"
#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"

namespace server {

void DebugSettings::Read(const nlohmann::ordered_json& json) { kernel::ReadSettingsInto(json, *this); }

void DebugSettings::Load(const std::string& contentRoot, const std::string& asset) {
    // The name is kept even when nothing can be read under it.
    settings = asset;
    if (auto json = platform::Content::ReadSettings(contentRoot, asset)) Read(*json);
}

void DebugSettings::Deserialize(platform::SceneFields& fields) {
    // Without an asset name no read is tried, and both records stay at their defaults.
    if (std::string asset = fields.String("settings"); !asset.empty())
        Load(platform::Engine::Current().contentRoot(), asset);
}

void DebugSettings::InstallBindings(kernel::DiContainer& container) {
    container.Bind<WebCallJsonEngineSettings>().FromInstance(WebCallEngineSettings);
    container.Bind<kernel::AssertionSystemSettings>().FromInstance(AssertionSystem);
}

}  // namespace server
