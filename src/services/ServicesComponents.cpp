#include "services/ServicesComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/DIVideoAdInstaller.h"
#include "services/DiAchievementSystemInstaller.h"
#include "services/IronSourceVideoProvider.h"
#include "services/LocalPushNotificationApi.h"
#include "services/TaskDemandToken.h"
#include "services/VideoAdSystem.h"
#include "services/VideoAdTasks.h"

namespace services {

void RegisterServicesComponents(platform::ComponentRegistry& registry) {
    // The scheduler itself, in place of the kernel's registration contract
    // under the same name: registered after the kernel's components.
    registry.Register<LocalPushNotificationApi>("LocalPushNotificationApi");
    registry.Register<TaskDemandToken>("TaskDemandToken");
    registry.Register<VideoAdSystem>("VideoAdSystem");
    registry.Register<IronSourceVideoProvider>("IronSourceVideoProvider");
    registry.Register<TaskInitVideoAds>("TaskInitVideoAds");
    registry.Register<TaskPreloadVideoAd>("TaskPreloadVideoAd");
    registry.Register<DIVideoAdInstaller>("DIVideoAdInstaller");
    registry.Register<DiAchievementSystemInstallerExampe>("DiAchievementSystemInstallerExampe");
}

}  // namespace services
