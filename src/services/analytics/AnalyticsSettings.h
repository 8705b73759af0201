#pragma once
// The analytics hub's settings asset (content/settings/AnalyticsSettings.json):
// whether analytics records are sent in the editor or in a debug build, and
// whether test purchases are reported there. A release build outside the
// editor always sends both, whatever the asset holds.
//
// How the game runs is decided when it is built (a debug build has no
// NDEBUG); there is no editor on this platform. Tests set both flags.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace services {

struct AnalyticsSettings {
#ifdef NDEBUG
    static constexpr bool kDebugBuild = false;
#else
    static constexpr bool kDebugBuild = true;
#endif

    bool analyticsInDevelopmentEnabled = false;
    bool testPurchaseAnalyticsEnabled = false;

    bool isEditor = false;
    bool isDebugBuild = kDebugBuild;

    bool areAnalyticsEnabled() const { return IsRelease() || analyticsInDevelopmentEnabled; }
    // Read by the store purchase flow, not by the providers.
    bool areTestPurchaseAnalyticsEnabled() const { return IsRelease() || testPurchaseAnalyticsEnabled; }

    // The asset's members over the defaults; one of the wrong kind is logged
    // and the asset falls back to the defaults.
    static AnalyticsSettings FromJson(const nlohmann::ordered_json& json);
    // The asset of that name in the running engine's content; none (logged) when it cannot be read.
    static std::shared_ptr<AnalyticsSettings> Load(const std::string& name);

    template <typename V>
    void Visit(V& v) {
        v("analyticsInDevelopmentEnabled", analyticsInDevelopmentEnabled);
        v("testPurchaseAnalyticsEnabled", testPurchaseAnalyticsEnabled);
    }

private:
    bool IsRelease() const { return !isEditor && !isDebugBuild; }
};

}  // namespace services
