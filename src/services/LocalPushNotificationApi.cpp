/*
 * Keeps the phone's reminders in step with whether the player is away. Start sets up the service
 * and clears old reminders; after that, focus changes and quitting go through
 * RefreshNotifications, where the static notificationsSent flag stops a second scheduling.
 * SendNotifications gathers play, wake-up and generated reminders into one list and passes each to
 * Schedule. Each carries its tracking type as JSON, which CheckClickedNotification reads back
 * after a tap and hands to analytics. Uploading the push token is a separate path.
 */
#include "services/LocalPushNotificationApi.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "kernel/json/JsonSystem.h"
#include "platform/device/DeviceLocale.h"
#include "platform/text/Localization.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "platform/time/WallClock.h"
#include "server/calls/AccountCalls.h"
#include "server/calls/CallFactory.h"
#include "server/account/UserModel.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;
using platform::DateTime;

constexpr const char* kSheet = "NATIVE";

void Info(const std::string& line) { platform::Log::Info("#LocalPush# " + line); }

std::string Text(const std::string& key) { return platform::LocalizationService::Get().GetText(key, kSheet); }

// The delivery time as the device's long time text.
std::string LongTime(DateTime t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.Hour(), t.Minute(), t.Second());
    return buf;
}

// A missing key or a value that is not a list leaves the existing entries alone. A proper list
// replaces them, and an entry that does not read is logged and skipped without losing the rest.
template <typename T>
void ReadList(platform::SceneFields& fields, const char* key, std::vector<T>& out) {
    const Json* list = fields.Raw(key);
    if (!list) return;
    if (!list->is_array()) {
        platform::Log::Error(std::string("#LocalPush# \"") + key + "\" is not a list; no such reminders");
        return;
    }
    kernel::JsonSystem reader;
    out.clear();
    for (const auto& entry : *list) {
        T record;
        if (kernel::JsonStatus s = reader.PopulateTree(entry, record); !s) {
            platform::Log::Error(std::string("#LocalPush# a reminder of \"") + key + "\" does not read: " + s.error());
            continue;
        }
        out.push_back(std::move(record));
    }
}

// CheckClickedNotification parses this text again, so both must agree on the key: "daily" becomes
// {"TrackingType":"daily"}.
std::string TrackingData(const std::string& trackingType) { return Json{{"TrackingType", trackingType}}.dump(); }

}  // namespace

bool LocalPushNotificationApi::notificationsSent = false;

void LocalPushNotificationApi::Deserialize(platform::SceneFields& fields) {
    kernel::LocalPushNotificationApi::Deserialize(fields);
    iconSmall = fields.String("iconSmall", iconSmall);
    iconLarge = fields.String("iconLarge", iconLarge);
    ReadList(fields, "playNotifications", playNotifications);
    ReadList(fields, "wakeUpNotifications", wakeUpNotifications);
}

void LocalPushNotificationApi::Inject(kernel::DiContainer& container) {
    gameSettings = container.TryResolve<corebase::GameSettings>();
    userModel = container.TryResolve<server::UserModel>("localplayer");
    callFactory = container.TryResolve<server::CallFactory>();
    messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
    preferences = container.TryResolve<platform::IPreferenceStore>();
    notificationsService = container.TryResolve<platform::ILocalNotifications>();
}

void LocalPushNotificationApi::Start() {
    // A second Start would otherwise initialise the service again and cancel the reminders.
    if (initialized) return;
    initialized = true;
    analytics_ = std::make_unique<LocalPushNotificationAnalytics>(analyticsProvider);
    manager_ = notificationsService;
    if (manager_)
        manager_->Initialize({{kChannelId, "Default Game Channel", "Generic notifications"}});
    else
        platform::Log::Error("#LocalPush# No notifications service is bound: nothing can be scheduled");
    CheckClickedNotification();
    // Called directly because the flag starts false in a new process, so
    // RefreshNotifications(false) would not remove reminders left by an earlier run.
    CancelNotifications();
}

void LocalPushNotificationApi::OnApplicationFocus(bool focused) {
    if (!initialized) return;
    CheckClickedNotification();
    // Losing focus schedules and gaining it cancels. The service hears of the change afterwards,
    // when the reminders have already been handed over or withdrawn.
    RefreshNotifications(!focused);
    if (manager_) manager_->OnFocus(focused);
}

void LocalPushNotificationApi::OnApplicationQuit() {
    // If losing focus has already scheduled the reminders, the flag is true and this adds nothing.
    RefreshNotifications(true);
    if (manager_) manager_->OnFocus(false);
}

void LocalPushNotificationApi::Update() {
    if (manager_) manager_->Update();
}

void LocalPushNotificationApi::OnDestroy() {
    if (manager_) manager_->Shutdown();
    // From here Manager() returns null, although the injected notificationsService still holds its
    // own reference.
    manager_.reset();
    analytics_.reset();
    kernel::LocalPushNotificationApi::OnDestroy();
}

void LocalPushNotificationApi::RefreshNotifications(bool send) {
    Info("RefreshNotifications");
    // Acts only on a change of state: focus lost and then quit gives one scheduling, and the next
    // return of focus gives one cancellation.
    if (send && !notificationsSent) {
        notificationsSent = true;
        SendNotifications();
    } else if (!send && notificationsSent) {
        notificationsSent = false;
        CancelNotifications();
    }
}

void LocalPushNotificationApi::CancelNotifications() {
    Info("Canceling previous scheduled notifications.");
    if (!manager_ || !manager_->IsInitialized()) return;
    manager_->CancelAllScheduled();
    manager_->DismissAllDisplayed();
}

void LocalPushNotificationApi::CheckClickedNotification() {
    if (!manager_) return;
    auto opened = manager_->LastOpenedNotification();
    if (!opened || opened->data.empty()) return;
    // Parsing without exceptions: malformed text gives a value that is not an object, the map
    // stays empty and no record is sent.
    Json data = Json::parse(opened->data, nullptr, false);
    std::map<std::string, std::string> map;
    if (data.is_object())
        for (const auto& [key, value] : data.items())
            if (value.is_string()) map[key] = value.get<std::string>();
    Info("Clicked en notification " + opened->title + " | " + opened->data);
    if (analytics_) analytics_->SendNotificationEvent(map);
}

void LocalPushNotificationApi::SendNotifications() {
    Info("SendNotifications");
    std::vector<platform::LocalNotification> list;
    // Without a service the notification starts from default values; Schedule then leaves it with
    // the id -1.
    auto make = [this](const std::string& title, const std::string& subtitle, const std::string& body, DateTime when,
                       const std::string& trackingType) {
        platform::LocalNotification n = manager_ ? manager_->CreateNotification() : platform::LocalNotification{};
        n.title = title;
        n.subtitle = subtitle;
        n.body = body;
        n.deliveryTime = when;
        n.data = TrackingData(trackingType);
        return n;
    };
    // One reading of the clock serves as the base for the play reminders and as the cut-off for
    // the wake-up ones.
    const DateTime now = platform::WallClock::Get().LocalNow();

    for (const auto& reminder : playNotifications) {
        const std::string title = Text(reminder.titleKey), subtitle = Text(reminder.tickerKey);
        // Two days give 172800 seconds, or 120 in a debug build.
        const double seconds = reminder.daysWithoutPlaying * (isDebugBuild ? 60.0 : 86400.0);
        Info("Creating pending notification with title " + title + " subtitle " + subtitle);
        list.push_back(make(title, subtitle, {}, now.AddSeconds(seconds), reminder.trackingType));
    }

    if (userModel && userModel->first_session > 0) {
        auto& clock = platform::WallClock::Get();
        // The stored time is in UTC seconds, so the device's present offset from UTC is added to
        // get the player's local day.
        const DateTime firstSession =
            DateTime::FromUnixSeconds(userModel->first_session) + (clock.LocalNow() - clock.UtcNow());
        for (const auto& reminder : wakeUpNotifications) {
            // Date() drops the time of day before the hour is added. With a first session on
            // Monday at 15:00, one day and hour 20 give Tuesday at 20:00, not a time counted from
            // 15:00.
            const DateTime when = firstSession.AddDays(reminder.daysFromRegister).Date().AddSeconds(reminder.hour * 3600.0);
            // Wake-up days count from the first session, so for an older player many have passed;
            // those are left out.
            if (when <= now) continue;
            const std::string title = Text(reminder.titleKey);
            Info("Creating pending notification with title " + title);
            list.push_back(make(title, Text(reminder.tickerKey), {}, when, reminder.trackingType));
        }
    }

    // Generated entries put their second text in the body and leave the subtitle empty, the other
    // way round from the reminders above.
    for (auto& pending : CollectGeneratedNotifications())
        list.push_back(make(pending.title, {}, pending.subTitle, pending.date, pending.trackingType));

    for (auto& n : list) {
        n.smallIcon = iconSmall;
        n.largeIcon = iconLarge;
        Schedule(n);
    }
}

void LocalPushNotificationApi::Schedule(platform::LocalNotification& n) {
    // The id stays -1 when no initialised service could take the notification.
    int id = -1;
    if (manager_ && manager_->IsInitialized()) {
        Info("Scheduling notification with title " + n.title + " to be shown at " + LongTime(n.deliveryTime));
        id = manager_->Schedule(n);
    }
    n.id = id;
    Info("Sending notification with title " + n.title + " subtitle " + n.body + ". Assigned ID: " + std::to_string(id));
}

void LocalPushNotificationApi::SendTokenToServer(std::string token) { StartRoutine(UploadToken(std::move(token))); }

// The token is taken by value so that the coroutine owns its copy.
platform::Routine LocalPushNotificationApi::UploadToken(std::string token) {
    auto call = callFactory ? callFactory->Create<server::CallUserUpdateToken>() : nullptr;
    if (!call) {
        platform::Log::Error("#LocalPush# No call factory: the push token cannot be registered");
        co_return;
    }
    call->Set("language", platform::DeviceLocale::Get().LanguageName());
    call->Set("token", token);
    // The callbacks capture copies and not this object, so a reply that arrives after the
    // component is destroyed can still use the preferences.
    auto prefs = preferences;
    // The version is fixed when the call is made; without bound settings the default one is used.
    const float version = gameSettings ? gameSettings->APP_VERSION : corebase::GameSettings().APP_VERSION;
    call->Call(
        [prefs, token, version](server::CallBase&) {
            if (!prefs) return;
            prefs->SetFloat(kLastTokenVersion, version);
            prefs->SetString(kLastToken, token);
        },
        [prefs](server::CallBase&) {
            // Forgets the stored token, so an earlier registration no longer appears as the
            // current one.
            if (prefs) prefs->DeleteKey(kLastToken);
        });
}

}  // namespace services
