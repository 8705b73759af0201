#pragma once
// The ads network's settings asset (content/settings/IronSourceSettings.json).
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace services {

struct IronSourceSettings {
    std::string androidGameId;
    std::string iosGameId;

    // The game runs as its Android build.
    const std::string& gameId() const { return androidGameId; }

    // The asset's members over empty ids; one of the wrong kind is logged and
    // the asset falls back to empty ids.
    static IronSourceSettings FromJson(const nlohmann::ordered_json& json);

    template <typename V>
    void Visit(V& v) {
        v("androidGameId", androidGameId);
        v("iosGameId", iosGameId);
    }
};

}  // namespace services
