/*
 * Runs two start-up tasks that meet at LoginOkEvent. The login task goes from the geo lookup to a
 * login or registration and publishes the outcome; the sign-in task decides from stored and
 * per-run flags whether to ask the games service, then waits for that event to link the accounts.
 * A sign-in has to succeed before the event is published to be linked by it. Both tasks pass
 * callbacks holding a bare this, so they have to outlive the work they start.
 */
#include "server/account/LoginTasks.h"

#include "platform/core/Engine.h"
#include "platform/core/Misuse.h"
#include "server/account/PlatformAccountLink.h"
#include "server/calls/AccountCalls.h"
#include "server/protocol/ErrorCodes.h"

namespace server {

// ---- TaskLoginOrRegister -------------------------------------------------------

void TaskLoginOrRegister::Inject(kernel::DiContainer& c) {
    Task::Inject(c);
    container = &c;
    gameData = c.TryResolve<corebase::IGameStaticModel>();
    callUserController = c.TryResolve<ICallUserController>();
    messageBus = c.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    dynamicModel = c.TryResolve<corebase::IGameDynamicModel>();
    callGeoIp = c.TryResolve<ICallGeoIp>();
}

void TaskLoginOrRegister::DoStart() {
    if (!callUserController)
        return platform::Misuse("TaskLoginOrRegister: bind ICallUserController (DICoreServerInstaller)");
    BeforeStart();
    // Repeated at every start, so a restarted task injects the dynamic model again; a model that
    // is not injectable is left alone.
    if (auto* injectable = dynamic_cast<kernel::IInjectable*>(dynamicModel.get()); injectable && container)
        container->Inject(*injectable);
    // Clears the answer of an earlier start, so that without a lookup the defaults are sent.
    geoData_ = GeoIpResult();
    if (!callGeoIp) {
        AfterGeoIp();
        return;
    }
    // A failed lookup goes on with the defaults of the geo answer.
    callGeoIp->Localize([this](const GeoIpResult& answer) {
        geoData_ = answer;
        AfterGeoIp();
    },
                        [this] {
                            geoData_ = callGeoIp->geoData();
                            AfterGeoIp();
                        });
}

// Without game data there is no stored id to read, so the player is registered.
bool TaskLoginOrRegister::ShouldLogin() const { return gameData && !gameData->LocalUserId().empty(); }

void TaskLoginOrRegister::AfterGeoIp() {
    if (ShouldLogin()) DoLogin();
    else DoRegister();
}

void TaskLoginOrRegister::DoRegister() {
    callUserController->Register([this] { OnDone(); }, [this](int r, int code) { OnFailed(r, code); }, geoData_);
}

void TaskLoginOrRegister::DoLogin() {
    callUserController->Login([this] { OnDone(); }, [this](int r, int code) { OnLoginFailed(r, code); }, geoData_);
}

void TaskLoginOrRegister::OnDone() {
    // Published before Complete, so the event goes out before the task list is told to move on.
    if (messageBus) messageBus->Notify(LoginOkEvent{});
    Complete();
}

void TaskLoginOrRegister::OnFailed(int result, int errorCode) {
    if (messageBus) messageBus->Notify(LoginErrorEvent(result, errorCode));
}

// ---- TaskAuthenticate ----------------------------------------------------------

namespace {
// What this run of the game has done about the sign-in: one per engine.
struct AuthenticationRun {
    bool tried = false;
};
}  // namespace

// Without a current engine this reads as not tried, and SetTriedAuthentication does nothing.
bool TaskAuthenticate::hasTriedAuthentication() {
    auto* engine = platform::Engine::TryCurrent();
    return engine && engine->Service<AuthenticationRun>().tried;
}

void TaskAuthenticate::SetTriedAuthentication(bool tried) {
    if (auto* engine = platform::Engine::TryCurrent()) engine->Service<AuthenticationRun>().tried = tried;
}

void TaskAuthenticate::Inject(kernel::DiContainer& c) {
    Task::Inject(c);
    authenticateSystem = c.TryResolve<IAuthenticationSystem>();
    userModel = c.TryResolve<UserModel>("localplayer");
    callFactory = c.TryResolve<CallFactory>();
    messageBus = c.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    serverSettings = c.TryResolve<CoreServerSettings>();
    preferences = c.TryResolve<platform::IPreferenceStore>();
}

void TaskAuthenticate::DoStart() {
    if (serverSettings && serverSettings->AvoidSocialLinking()) {
        Complete();
        return;
    }
    if (!authenticateSystem) {  // no games service on this platform
        Complete();
        return;
    }
    bool hasBeenAuthenticated = preferences && preferences->GetBool(kHasBeenAuthenticated);
    // On a first start both flags are off, so they are set and the sign-in is offered. After a
    // failure, the next start finds HasTriedAuthentication set and completes. After a success, a
    // new start with no active sign-in skips this block and authenticates again; one already
    // signed in enters it and completes.
    if (!hasBeenAuthenticated || authenticateSystem->IsAuthenticated()) {
        if (preferences && preferences->GetBool(kHasTriedAuthentication)) {
            Complete();
            return;
        }
        // Stored before the attempt, so a sign-in that gets no answer still counts as tried.
        if (preferences) preferences->SetBool(kHasTriedAuthentication, true);
        // Offered already in this run: nothing more to try, so the list goes on.
        if (hasTriedAuthentication()) {
            Complete();
            return;
        }
        // Without a preference store, this flag alone stops a second offer in the same run.
        SetTriedAuthentication(true);
    }
    authenticateSystem->Authenticate([this](const std::string& info) { OnAuthenticateSuccess(info); },
                                     [this](const std::string& error) { OnAuthenticateFailed(error); });
}

void TaskAuthenticate::OnAuthenticateSuccess(const std::string&) {
    // The check keeps a single subscription when sign-in succeeds again. Connecting before
    // Complete means a login that follows in the list is not missed.
    if (messageBus && !loginOkConnection_.Connected())
        loginOkConnection_ = messageBus->Connect<LoginOkEvent, &TaskAuthenticate::OnLoginOk>(this);
    Complete();
}

void TaskAuthenticate::OnAuthenticateFailed(const std::string&) { Complete(); }

void TaskAuthenticate::Unsubscribe() {
    loginOkConnection_.Disconnect();
}

void TaskAuthenticate::OnDestroy() {
    // The subscription refers to this object, so it has to end before the task goes away.
    Unsubscribe();
    Task::OnDestroy();
}

void TaskAuthenticate::OnLoginOk(const LoginOkEvent&) {
    // Disconnecting first makes one sign-in lead to one link attempt; later logins do not repeat
    // it.
    Unsubscribe();
    LinkPlatformAccount(authenticateSystem, userModel, callFactory);
}

}  // namespace server
