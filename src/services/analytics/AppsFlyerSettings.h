#pragma once
// The attribution service's settings asset (content/settings/AppsFlyerSettings.json):
// the Android application id registered with the service, the game's service
// key and the iOS application id. The key is a secret: it is handed to the
// service's SDK and to nothing else.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace services {

struct AppsFlyerSettings {
    std::string AndroidId;
    std::string AppKey;
    std::string AppleId;

    // The asset's members over empty texts; one of the wrong kind is logged
    // and the asset falls back to empty texts.
    static AppsFlyerSettings FromJson(const nlohmann::ordered_json& json);
    static std::shared_ptr<AppsFlyerSettings> Load(const std::string& name);

    template <typename V>
    void Visit(V& v) {
        v("AndroidId", AndroidId);
        v("AppKey", AppKey);
        v("AppleId", AppleId);
    }
};

// The game-analytics SDK's own settings (content/settings/GameAnalyticsSdkSettings.json):
// the resource currencies it registers, as the designers typed them.
struct GameAnalyticsSdkSettings {
    std::vector<std::string> resourceCurrencies;

    static GameAnalyticsSdkSettings FromJson(const nlohmann::ordered_json& json);
    static std::shared_ptr<GameAnalyticsSdkSettings> Load(const std::string& name);

    template <typename V>
    void Visit(V& v) {
        v("resourceCurrencies", resourceCurrencies);
    }
};

}  // namespace services
