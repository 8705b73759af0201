#include "services/ServicesComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/DIVideoAdInstaller.h"
#include "services/VideoAdSystem.h"
#include "services/analytics/AnalyticsStartup.h"
#include "services/analytics/AppsFlyerGameObject.h"
#include "services/analytics/DIAnalyticsControllerInstaller.h"
#include "services/analytics/SettingsHack.h"

namespace services {

void RegisterServicesComponents(platform::ComponentRegistry& registry) {
    registry.Register<VideoAdSystem>("VideoAdSystem");
    registry.Register<DIVideoAdInstaller>("DIVideoAdInstaller");
    registry.Register<DIAnalyticsControllerInstaller>("DIAnalyticsControllerInstaller");
    registry.Register<AppsFlyerGameObject>("AppsFlyerGameObject");
    registry.Register<SettingsHack>("SettingsHack");
    registry.Register<InitializeAnalytics>("InitializeAnalytics");
    registry.Register<TaskInitAnalytics>("TaskInitAnalytics");
    registry.Register<TaskTrackAppLaunch>("TaskTrackAppLaunch");
}

}  // namespace services
