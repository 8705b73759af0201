#pragma once
// The start-up tasks that bring the player online.
//
// TaskLoginOrRegister looks the country up, then logs the stored player in
// (a user id is kept on the device) or registers a new one, and announces
// LoginOkEvent (then completes) or LoginErrorEvent (and stays uncompleted
// until the list is started again).
//
// TaskAuthenticate signs in to the platform's games service: once per
// installation for a player whose last sign-in did not succeed, at every start
// for one whose last sign-in did. It completes when the attempt ends, whatever
// the outcome; after a successful sign-in it links the platform account to the
// game account at the next LoginOkEvent when the account has no link yet.
#include <memory>

#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/tasks/Task.h"
#include "platform/device/PreferenceStore.h"
#include "server/CoreServerSettings.h"
#include "server/account/CallUserController.h"
#include "server/account/IAuthenticationSystem.h"
#include "server/account/LoginEvents.h"
#include "server/account/UserModel.h"
#include "server/calls/CallFactory.h"
#include "server/calls/ICallGeoIp.h"

namespace server {

class TaskLoginOrRegister : public kernel::Task {
public:
    std::shared_ptr<corebase::IGameStaticModel> gameData;
    std::shared_ptr<ICallUserController> callUserController;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;
    std::shared_ptr<corebase::IGameDynamicModel> dynamicModel;
    kernel::DiContainer* container = nullptr;
    std::shared_ptr<ICallGeoIp> callGeoIp;

    void Inject(kernel::DiContainer& c) override;
    void DoStart() override;

protected:
    // The steps a game's own login task adds to or changes in the flow.
    // Runs first at every start.
    virtual void BeforeStart() {}
    // Whether the lookup's answer goes on to a login (else a registration).
    virtual bool ShouldLogin() const;
    // A failed login: announced, and the task stays open.
    virtual void OnLoginFailed(int result, int errorCode) { OnFailed(result, errorCode); }
    // A successful login or registration: announced, then the task completes.
    virtual void OnDone();
    void OnFailed(int result, int errorCode);
    void DoRegister();
    void DoLogin();

private:
    void AfterGeoIp();
    GeoIpResult geoData_;
};

class TaskAuthenticate : public kernel::Task {
public:
    static constexpr const char* kHasBeenAuthenticated = "HasBeenAuthenticated";
    static constexpr const char* kHasTriedAuthentication = "HasTriedAuthentication";

    std::shared_ptr<IAuthenticationSystem> authenticateSystem;
    std::shared_ptr<UserModel> userModel;
    std::shared_ptr<CallFactory> callFactory;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;
    std::shared_ptr<CoreServerSettings> serverSettings;
    std::shared_ptr<platform::IPreferenceStore> preferences;

    void Inject(kernel::DiContainer& c) override;
    void DoStart() override;
    void OnDestroy() override;

    // Whether this run (its engine) has offered the sign-in already; a new
    // engine starts with none, a restart of the task lists keeps it.
    static bool hasTriedAuthentication();
    static void SetTriedAuthentication(bool tried);

private:
    void OnAuthenticateSuccess(const std::string& userInfo);
    void OnAuthenticateFailed(const std::string& error);
    void OnLoginOk(const LoginOkEvent&);
    void Unsubscribe();
    kernel::BusConnection loginOkConnection_;
};

}  // namespace server
