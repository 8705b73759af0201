#pragma once
// The store purchase settings asset ("InAppSettings", content/settings/):
//   {"googlePlayPublicKey": "", "initialRetryDelay": 1, "delayPerAditionalRetry": 0.5,
//    "maxPurchaseTries": 1, "enableLibraryLogs": false}
// A failing store purchase is tried maxPurchaseTries + 1 times in all.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace corebase {

struct InAppSettings {
    std::string googlePlayPublicKey;  // the store's public key; kept with the asset, not read by the flow
    float initialRetryDelay = 1;
    float delayPerAditionalRetry = 0.5f;
    int maxPurchaseTries = 1;
    bool enableLibraryLogsSwitch = false;

#ifdef NDEBUG
    bool enableLibraryLogs() const { return false; }
#else
    bool enableLibraryLogs() const { return enableLibraryLogsSwitch; }
#endif

    // The asset's members over the defaults; one of the wrong kind is logged and keeps its default.
    static InAppSettings FromJson(const nlohmann::ordered_json& json);
};

}  // namespace corebase
