// The analytics settings assets, each read through its Visit description.
#include "services/analytics/AnalyticsSettings.h"

#include <nlohmann/json.hpp>

#include "kernel/json/JsonSystem.h"
#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/analytics/AppsFlyerSettings.h"

namespace services {

namespace {

// T needs a default constructor and a Visit method, through which the reader fills its members.
template <typename T>
T FromAsset(const nlohmann::ordered_json& json, const char* asset) {
    T settings;
    kernel::JsonSystem reader;
    // A failed read returns a fresh T rather than settings, so no member filled before the failure
    // survives: the result is either the whole asset or plain defaults.
    if (kernel::JsonStatus s = reader.PopulateTree(json, settings); !s) {
        platform::Log::Error(std::string("Settings asset '") + asset + "' does not read: " + s.error());
        return T{};
    }
    return settings;
}

// A null result means an empty name or an asset that could not be read. An asset that was read but
// does not fit T still gives a non-null object holding defaults, so a caller's null test cannot
// detect a malformed one.
template <typename T>
std::shared_ptr<T> LoadAsset(const std::string& name) {
    if (name.empty()) return nullptr;
    auto json = platform::Content::ReadSettings(platform::Engine::Current().contentRoot(), name);
    return json ? std::make_shared<T>(T::FromJson(*json)) : nullptr;
}

}  // namespace

// The literal only labels the error line; it stays the same whatever name Load was given.
AnalyticsSettings AnalyticsSettings::FromJson(const nlohmann::ordered_json& json) {
    return FromAsset<AnalyticsSettings>(json, "AnalyticsSettings");
}
std::shared_ptr<AnalyticsSettings> AnalyticsSettings::Load(const std::string& name) {
    return LoadAsset<AnalyticsSettings>(name);
}

AppsFlyerSettings AppsFlyerSettings::FromJson(const nlohmann::ordered_json& json) {
    return FromAsset<AppsFlyerSettings>(json, "AppsFlyerSettings");
}
std::shared_ptr<AppsFlyerSettings> AppsFlyerSettings::Load(const std::string& name) {
    return LoadAsset<AppsFlyerSettings>(name);
}

GameAnalyticsSdkSettings GameAnalyticsSdkSettings::FromJson(const nlohmann::ordered_json& json) {
    return FromAsset<GameAnalyticsSdkSettings>(json, "GameAnalyticsSdkSettings");
}
std::shared_ptr<GameAnalyticsSdkSettings> GameAnalyticsSdkSettings::Load(const std::string& name) {
    return LoadAsset<GameAnalyticsSdkSettings>(name);
}

}  // namespace services
