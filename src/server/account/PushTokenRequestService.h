#pragma once
// Decides when the game asks the platform for notification permission and a
// push token, remembers under which application version it last asked, and
// registers a received token with the server ("User/UpdateToken").
//
// At each login the request is repeated only when no token was ever
// registered and the version asked under is an older one (a missing version
// counts as the current one). Whatever obtains the token from the platform's
// notification service hands it to SendTokenToServer.
//
// PushTokenRRequestService is the framework's scene component;
// QuorvantaPushTokenRequestService the game's, which also waits for the main
// tutorial to be finished.
#include <memory>
#include <string>

#include "data/GameSettings.h"
#include "data/IGameDynamicModel.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Routine.h"
#include "platform/device/PreferenceStore.h"
#include "platform/scene/Component.h"
#include "server/account/LoginEvents.h"

namespace server {

class CallFactory;

// Published by a start-up task to ask for the permission and the token.
struct EventRequestToken : kernel::IMessageBusEvent {};

class PushTokenRRequestService : public platform::Component, public kernel::IInjectable {
public:
    static constexpr const char* LAST_TOKEN_KEY = "last_token";
    static constexpr const char* LAST_TOKEN_VERSION = "last_token_version";

    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;
    std::shared_ptr<CallFactory> callFactory;
    std::shared_ptr<corebase::GameSettings> gameSettings;
    std::shared_ptr<platform::IPreferenceStore> preferences;

    void Inject(kernel::DiContainer& container) override;
    // Subscribes to LoginOkEvent and EventRequestToken on the local bus.
    void OnInject() override;
    void OnDestroy() override;

    void RequestIfChangedVersionRequestToken(const LoginOkEvent& event);
    virtual void RequestPermission(const EventRequestToken& event);
    // Registers the token with the server in a frame routine: kept in
    // "last_token" when the server takes it, forgotten when it refuses.
    void SendTokenToServer(std::string token);

protected:
    // Whether the login may ask at all, whatever the versions.
    virtual bool MayRequestAtLogin() const { return true; }

private:
    platform::Routine SendToken(std::string token);
    float CurrentVersion() const;
    kernel::BusConnection loginOkConnection_;
    kernel::BusConnection requestTokenConnection_;
};

class QuorvantaPushTokenRequestService : public PushTokenRRequestService {
public:
    static constexpr int kTutorialFinished = 100000;

    std::shared_ptr<corebase::IGameDynamicModel> dynamicModel;

    void Inject(kernel::DiContainer& container) override;
    void RequestPermission(const EventRequestToken& event) override;

protected:
    // Only once the main tutorial ("tutorial_Main") is finished.
    bool MayRequestAtLogin() const override;
};

}  // namespace server
