#pragma once
// The debug settings asset as an installer: it holds the call engine's
// settings record and the assertion system's settings, and binds both into
// its context's container as instances. This is the one place either record
// is bound; the assertion system's installer takes its settings from here.
//
// Scene: {"type": "DebugSettings", "settings": "DebugSettings"} reads
// content/settings/DebugSettings.json (the game installs that asset at boot):
//   {"WebCallEngineSettings": {"SendDelay": 0, "ReceiveDelay": 0},
//    "AssertionSystem": {"ShowPopupOnError": true, "SendAnalyticOnError": true}}
// A missing asset, record or member keeps the defaults (the missing asset is logged).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "kernel/assertions/AssertionSystem.h"
#include "kernel/di/Installer.h"
#include "server/engine/WebCallJsonEngine.h"

namespace server {

class DebugSettings : public kernel::Installer {
public:
    std::string settings;  // the asset's name under content/settings/
    std::shared_ptr<WebCallJsonEngineSettings> WebCallEngineSettings = std::make_shared<WebCallJsonEngineSettings>();
    std::shared_ptr<kernel::AssertionSystemSettings> AssertionSystem =
        std::make_shared<kernel::AssertionSystemSettings>();

    // Both records from the asset's members.
    void Read(const nlohmann::ordered_json& json);
    template <typename V>
    void Visit(V& v) {
        v("WebCallEngineSettings", *WebCallEngineSettings);
        v("AssertionSystem", *AssertionSystem);
    }
    // Both records from content/settings/<asset>.json under the content root.
    void Load(const std::string& contentRoot, const std::string& asset);

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace server
