#pragma once
// Binds the analytics hub and its providers, each as one instance, in this
// order: the game-analytics, app-event and attribution providers, the
// attribution settings asset (field "AppsFlyerSettings"), the scene's
// receiver of attribution data (field "appsFlyerGameObject"), the console
// provider, AnalyticsController (also as the IAnalyticsProvider every
// component reports to, unless a test has bound its own), and last the
// analytics settings asset (field "AnalyticsSettings"; in a debug build a
// SettingsHack in the scene brings its own asset instead).
//
// The providers call the device's analytics services, IGameAnalyticsService,
// IAppEventService and IAttributionService, when bound (tests bind recording
// ones); otherwise it binds the local ones, which write what they would send
// to "analytics/<service>.jsonl" in the application's data folder (nothing
// without one). The game-analytics service registers the resource
// currencies of the asset named by "GameAnalyticsSdkSettings".
//
// With the game's SecretRedactor bound, the hub redacts every record and the
// attribution service key becomes one of the redactor's secrets.
#include <string>

#include "kernel/di/Installer.h"
#include "platform/scene/Object.h"
#include "services/analytics/AppsFlyerGameObject.h"

namespace services {

class DIAnalyticsControllerInstaller : public kernel::Installer {
public:
    std::string AnalyticsSettings = "AnalyticsSettings";
    std::string AppsFlyerSettings = "AppsFlyerSettings";
    std::string GameAnalyticsSdkSettings = "GameAnalyticsSdkSettings";
    platform::Ref<AppsFlyerGameObject> appsFlyerGameObject;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;

private:
    void BindLocalServices(kernel::DiContainer& container);
    void BindProviders(kernel::DiContainer& container);
    void BindSettings(kernel::DiContainer& container);
};

}  // namespace services
