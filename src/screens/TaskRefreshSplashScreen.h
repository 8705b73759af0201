#pragma once
// Connects the splash screen to the login: after a successful login it
// releases the splash screen; a login error shows the matching popup or the
// error box (the login task does not complete, so the start-up waits).
//
//   connection error (4)        the login-fail popup; accepting it restarts the game
//   client must update (12)     the force-update popup
//   server in maintenance (13)  nothing
//   any other code              the error box: "LOGIN ERROR", the result and the code
#include <memory>
#include <string>

#include "data/GameSettings.h"
#include "data/IGameStaticModel.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/scenes/RestartManager.h"
#include "kernel/tasks/Task.h"
#include "screens/SplashScreen.h"
#include "server/account/LoginEvents.h"

namespace quorvanta {

class TaskRefreshSplashScreen : public kernel::Task {
public:
    platform::Ref<SplashScreen> splashScreen;
    std::shared_ptr<corebase::IGameStaticModel> gameData;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;
    std::shared_ptr<corebase::GameSettings> gameSettings;
    platform::Ref<kernel::RestartManager> restartManager;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnInject() override;
    void OnDestroy() override;
    void DoStart() override;

    virtual void ForceUpdate();
    // A hook for the maintenance answer; shows nothing.
    virtual void EnableMaintenance() {}

    void OnLoginError(const server::LoginErrorEvent& event);
    // A native alert's button handler: leaves the alert's callbacks and opens
    // the game's store page (URL_GOOGLE_PLAY). Nothing registers it.
    void OnForceUpdateAlertClick(const std::string& buttonText);

private:
    kernel::BusConnection loginErrorConnection_;
};

}  // namespace quorvanta
