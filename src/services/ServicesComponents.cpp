/*
 * Binds each service component class to the text key by which scene data asks for it, so that one
 * call makes the video, store, tutorial, analytics and start-up task types creatable. It keeps no
 * state of its own: all of it goes into the registry passed in.
 */
#include "services/ServicesComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/DIVideoAdInstaller.h"
#include "services/DiAchievementSystemInstaller.h"
#include "services/IronSourceVideoProvider.h"
#include "services/LocalPushNotificationApi.h"
#include "services/TaskDemandToken.h"
#include "services/VideoAdSystem.h"
#include "services/VideoAdTasks.h"
#include "services/analytics/AnalyticsStartup.h"
#include "services/analytics/AppsFlyerGameObject.h"
#include "services/analytics/DIAnalyticsControllerInstaller.h"
#include "services/analytics/SettingsHack.h"
#include "services/store/DIInAppInstaller.h"
#include "services/store/InAppSystem.h"
#include "services/store/NativeInAppSystemYondra.h"
#include "services/store/TaskInitNativeInApps.h"
#include "services/tutorial/TutorialTasks.h"

namespace services {

void RegisterServicesComponents(platform::ComponentRegistry& registry) {
    // The scheduler itself, in place of the kernel's registration contract
    // under the same name: registered after the kernel's components.
    registry.Register<LocalPushNotificationApi>("LocalPushNotificationApi");
    // The key is a separate literal, not derived from the class. Renaming a class here leaves
    // scenes working, while changing the text breaks those that use the old key.
    registry.Register<TaskDemandToken>("TaskDemandToken");
    registry.Register<VideoAdSystem>("VideoAdSystem");
    registry.Register<IronSourceVideoProvider>("IronSourceVideoProvider");
    // In a scene this task has to run before TaskPreloadVideoAd. VideoAdSystem::Initialize hands
    // the providers their callbacks, and a provider without callbacks reports to nobody, so the
    // preload task would end only by its time-out.
    registry.Register<TaskInitVideoAds>("TaskInitVideoAds");
    registry.Register<TaskPreloadVideoAd>("TaskPreloadVideoAd");
    registry.Register<DIVideoAdInstaller>("DIVideoAdInstaller");
    // The spelling is part of the key, so scene files must use exactly this text.
    registry.Register<DiAchievementSystemInstallerExampe>("DiAchievementSystemInstallerExampe");
    registry.Register<DIAnalyticsControllerInstaller>("DIAnalyticsControllerInstaller");
    registry.Register<AppsFlyerGameObject>("AppsFlyerGameObject");
    registry.Register<SettingsHack>("SettingsHack");
    registry.Register<InitializeAnalytics>("InitializeAnalytics");
    registry.Register<TaskInitAnalytics>("TaskInitAnalytics");
    registry.Register<TaskTrackAppLaunch>("TaskTrackAppLaunch");
    registry.Register<NativeInAppSystemYondra>("NativeInAppSystemYondra");
    registry.Register<InAppSystem>("InAppSystem");
    registry.Register<DIInAppInstaller>("DIInAppInstaller");
    registry.Register<TaskInitNativeInApps>("TaskInitNativeInApps");
    registry.Register<TutorialController>("TutorialController");
    registry.Register<TaskInitTutorial>("TaskInitTutorial");
    registry.Register<TaskStopAllTutorials>("TaskStopAllTutorials");
    registry.Register<DITutorialControllersInstaller>("DITutorialControllersInstaller");
    registry.Register<MainTutorialResumeActions>("MainTutorialResumeActions");
}

}  // namespace services
