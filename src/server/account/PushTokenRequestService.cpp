/*
 * Reacts to two bus events and keeps its memory in the preferences. A login compares the stored
 * token and version with the running application and may go on to RequestPermission;
 * EventRequestToken reaches RequestPermission directly, without those tests. RequestPermission
 * stores the version, and the reply to SendToken stores or deletes the token, so both feed the
 * check at the next login.
 */
#include "server/account/PushTokenRequestService.h"

#include "platform/core/Log.h"
#include "platform/device/DeviceLocale.h"
#include "server/calls/AccountCalls.h"
#include "server/calls/CallFactory.h"

namespace server {

void PushTokenRRequestService::Inject(kernel::DiContainer& container) {
    messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    callFactory = container.TryResolve<CallFactory>();
    gameSettings = container.TryResolve<corebase::GameSettings>();
    preferences = container.TryResolve<platform::IPreferenceStore>();
}

void PushTokenRRequestService::OnInject() {
    // The login connection stands for both: they are made together, so a repeated OnInject does
    // not subscribe twice.
    if (!messageBus || loginOkConnection_.Connected()) return;
    loginOkConnection_ =
        messageBus->Connect<LoginOkEvent, &PushTokenRRequestService::RequestIfChangedVersionRequestToken>(this);
    requestTokenConnection_ = messageBus->Connect<EventRequestToken, &PushTokenRRequestService::RequestPermission>(this);
}

void PushTokenRRequestService::OnDestroy() {
    loginOkConnection_.Disconnect();
    requestTokenConnection_.Disconnect();
}

float PushTokenRRequestService::CurrentVersion() const { return gameSettings ? gameSettings->APP_VERSION : 0.1f; }

void PushTokenRRequestService::RequestIfChangedVersionRequestToken(const LoginOkEvent&) {
    platform::Log::Info("#push# Test if is neccesary claim token at login...");
    float current = CurrentVersion();
    bool hasToken = preferences && !preferences->GetString(LAST_TOKEN_KEY).empty();
    // With no stored version the default equals the current one, so the test below ends the
    // request.
    float askedUnder = preferences ? preferences->GetFloat(LAST_TOKEN_VERSION, current) : current;
    // Any difference counts, not just an older version. With no token, 1.1 stored and 1.2 running,
    // the request goes on if MayRequestAtLogin agrees; with 1.2 stored it stops here.
    if (hasToken || askedUnder == current || !MayRequestAtLogin()) {
        platform::Log::Info("#push# Token not demanded");
        return;
    }
    platform::Log::Info("#push# Not token but already demanded, demanding again...");
    // A virtual call, so a subclass's override runs for logins too.
    RequestPermission(EventRequestToken{});
}

void PushTokenRRequestService::RequestPermission(const EventRequestToken&) {
    platform::Log::Info("#push# Requesting token...");
    // Stored at the time of asking, whatever follows, so later logins under this version do not
    // ask again.
    if (preferences) preferences->SetFloat(LAST_TOKEN_VERSION, CurrentVersion());
}

void PushTokenRRequestService::SendTokenToServer(std::string token) { StartRoutine(SendToken(std::move(token))); }

platform::Routine PushTokenRRequestService::SendToken(std::string token) {
    if (!callFactory) {
        platform::Log::Error("#push# No call factory: the token cannot be registered");
        co_return;
    }
    auto call = callFactory->Create<CallUserUpdateToken>();
    if (!call) co_return;
    call->Set("language", platform::DeviceLocale::Get().LanguageName());
    call->Set("token", token);
    // The handlers hold the store and the token themselves instead of this component, so a late
    // reply does not depend on it.
    auto store = preferences;
    call->Call(
        [store, token](CallBase&) {
            if (store) store->SetString(LAST_TOKEN_KEY, token);
        },
        [store](CallBase&) {
            if (store) store->DeleteKey(LAST_TOKEN_KEY);
        });
}

void QuorvantaPushTokenRequestService::Inject(kernel::DiContainer& container) {
    PushTokenRRequestService::Inject(container);
    dynamicModel = container.TryResolve<corebase::IGameDynamicModel>("localplayer");
}

bool QuorvantaPushTokenRequestService::MayRequestAtLogin() const {
    // Without the model the tutorial counts as unfinished, and the level must equal
    // kTutorialFinished exactly.
    return dynamicModel && dynamicModel->GetProgressLevel("tutorial_Main") == kTutorialFinished;
}

void QuorvantaPushTokenRequestService::RequestPermission(const EventRequestToken& event) {
    PushTokenRRequestService::RequestPermission(event);
    platform::Log::Info("TOKEN POSTREGISTER");
}

}  // namespace server
