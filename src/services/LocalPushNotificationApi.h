#pragma once
// The local-notification scheduler: while the player is away, the phone shows
// reminders to come back (after so many days without playing), wake-up
// reminders on set days after the first session, and what the game's
// generators compute from the game state. Everything is scheduled at once
// when the application loses focus or quits, once per absence, and cancelled
// when the player comes back; a tap on a notification that opened the game is
// reported to analytics.
//
// Placed in the start-up scene beside the game's generator:
//   {"type": "LocalPushNotificationApi",
//    "playNotifications": [{"daysWithoutPlaying": 1, "titleKey": "...", "tickerKey": "...", "trackingType": "..."}],
//    "wakeUpNotifications": [{"daysFromRegister": 1, "hour": 20, "titleKey": "...", "tickerKey": "...", "trackingType": "..."}]}
// Texts come from the sheet "NATIVE"; the device's notifications service is
// the platform::ILocalNotifications bound in the container.
#include <memory>
#include <string>
#include <vector>

#include "kernel/GameSettings.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/notifications/LocalPushNotificationApi.h"
#include "platform/device/PreferenceStore.h"
#include "platform/core/Routine.h"
#include "platform/device/LocalNotifications.h"
#include "server/CoreServerSettings.h"
#include "services/LocalPushNotificationAnalytics.h"

namespace server {
class CallFactory;
class UserModel;
}  // namespace server

namespace services {

class LocalPushNotificationApi : public kernel::LocalPushNotificationApi, public kernel::IInjectable {
public:
    static constexpr const char* kChannelId = "DEFAULT";
    static constexpr const char* kLastToken = "last_token";
    static constexpr const char* kLastTokenVersion = "last_token_version";

    struct PlayNotification {
        int daysWithoutPlaying = 0;
        std::string titleKey, tickerKey, trackingType;
        template <typename V>
        void Visit(V& v) {
            v("daysWithoutPlaying", daysWithoutPlaying);
            v("titleKey", titleKey);
            v("tickerKey", tickerKey);
            v("trackingType", trackingType);
        }
    };
    struct WakeUpNotification {
        int daysFromRegister = 0;
        int hour = 0;
        std::string titleKey, tickerKey, trackingType;
        template <typename V>
        void Visit(V& v) {
            v("daysFromRegister", daysFromRegister);
            v("hour", hour);
            v("titleKey", titleKey);
            v("tickerKey", tickerKey);
            v("trackingType", trackingType);
        }
    };

    std::string iconSmall = "icon_small";
    std::string iconLarge = "icon_large";
    std::vector<PlayNotification> playNotifications;
    std::vector<WakeUpNotification> wakeUpNotifications;
    bool initialized = false;
    // The reminders are scheduled now; shared by every scheduler of the process.
    static bool notificationsSent;
    // Play reminders count minutes instead of days in a debug build.
    bool isDebugBuild = server::CoreServerSettings::kDebugBuild;

    // Injected.
    std::shared_ptr<corebase::GameSettings> gameSettings;
    std::shared_ptr<server::UserModel> userModel;
    std::shared_ptr<server::CallFactory> callFactory;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;
    std::shared_ptr<kernel::IAnalyticsProvider> analyticsProvider;
    std::shared_ptr<platform::IPreferenceStore> preferences;
    std::shared_ptr<platform::ILocalNotifications> notificationsService;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    // The notifications service while the scheduler runs (from its start to its destruction).
    platform::ILocalNotifications* Manager() const { return manager_.get(); }

    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void Update() override;
    void OnDestroy() override;

    // Schedules (send) or cancels, once per absence.
    void RefreshNotifications(bool send);
    // Registers the device's push token with the game server ("User/UpdateToken").
    void SendTokenToServer(std::string token);

private:
    void CheckClickedNotification();
    void CancelNotifications();
    void SendNotifications();
    void Schedule(platform::LocalNotification& notification);
    platform::Routine UploadToken(std::string token);

    std::shared_ptr<platform::ILocalNotifications> manager_;
    std::unique_ptr<LocalPushNotificationAnalytics> analytics_;
};

}  // namespace services
