/*
 * Ties the login's outcome to the splash screen. The task listens for login errors from injection
 * until it is destroyed, whether or not it has started. Being started counts as success: it
 * releases the splash screen and completes at once. An error goes through one switch, which picks
 * a popup, a hook or the error box.
 */
#include "screens/TaskRefreshSplashScreen.h"

#include "kernel/NativeAlert.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "server/protocol/ErrorCodes.h"

namespace quorvanta {

void TaskRefreshSplashScreen::Deserialize(platform::SceneFields& fields) {
    Task::Deserialize(fields);
    fields.Ref("splashScreen", splashScreen);
}

void TaskRefreshSplashScreen::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    gameData = container.TryResolve<corebase::IGameStaticModel>();
    messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    gameSettings = container.TryResolve<corebase::GameSettings>();
    if (auto manager = container.TryResolve<kernel::RestartManager>()) restartManager = manager.get();
}

void TaskRefreshSplashScreen::OnInject() {
    // A second injection must not connect again, or one error would be handled twice.
    if (!messageBus || loginErrorConnection_.Connected()) return;
    loginErrorConnection_ = messageBus->Connect<server::LoginErrorEvent, &TaskRefreshSplashScreen::OnLoginError>(this);
}

void TaskRefreshSplashScreen::OnDestroy() {
    loginErrorConnection_.Disconnect();
}

void TaskRefreshSplashScreen::DoStart() {
    // Without game data the text ends after "id user = ". The task completes even when there is no
    // splash screen to release.
    if (auto* splash = splashScreen.Get())
        splash->Unlock("LOGIN OK\nid user = " + (gameData ? gameData->LocalUserId() : std::string()));
    Complete();
}

void TaskRefreshSplashScreen::ForceUpdate() {
    if (auto* splash = splashScreen.Get())
        if (auto* popup = splash->forceUpdatePopup.Get()) popup->Show();
}

void TaskRefreshSplashScreen::OnForceUpdateAlertClick(const std::string&) {
    kernel::NativeAlert::ClearAlertCallback([this](const std::string& text) { OnForceUpdateAlertClick(text); });
    if (gameSettings) platform::UrlOpener::Current().Open(gameSettings->URL_GOOGLE_PLAY);
}

void TaskRefreshSplashScreen::OnLoginError(const server::LoginErrorEvent& event) {
    SplashScreen* splash = splashScreen.Get();
    switch (event.errorCode) {
        case server::ErrorCodes::ConnectionError: {
            // Without a splash screen or its popup the error ends here with nothing shown.
            LoginFailPopup* popup = splash ? splash->loginFailPopup.Get() : nullptr;
            if (!popup) break;
            popup->SetDescriptionText(platform::LocalizationService::Get().GetText("UI_LOGIN_FAIL_POPUP_DESCRIPTION", "UI"));
            // The callback holds its own copy of the reference instead of the task, and looks the
            // manager up only when the button is pressed.
            platform::Ref<kernel::RestartManager> restart = restartManager;
            popup->SetAcceptButtonCallback([restart] {
                if (auto* r = restart.Get()) r->Restart();
            });
            popup->Show();
            break;
        }
        case server::ErrorCodes::ClientVersionRequireUpdate: ForceUpdate(); break;
        case server::ErrorCodes::ServerUnderMaintenance: EnableMaintenance(); break;
        default:
            // Result 2 with code 7 reads "LOGIN ERROR", "Result = 2" and "Error code = 7" on three
            // lines.
            if (splash)
                splash->ShowError("LOGIN ERROR\nResult = " + std::to_string(event.result) +
                                  "\nError code = " + std::to_string(event.errorCode));
    }
}

}  // namespace quorvanta
