/*
 * Signs the player in through the platform's games service and reports the outcome in a fixed
 * order: stored preference, analytics event, then the caller's callback. Authenticate keeps the
 * callbacks and OnSignIn finishes the work, while flavour() supplies what differs between
 * platforms. The editor variant needs no service and answers from its own settings before
 * Authenticate returns.
 */
#include "server/account/AuthenticationSystem.h"

#include <vector>

namespace server {

void PlatformAuthenticationSystem::Inject(kernel::DiContainer& container) {
    // Each of the three may be missing from the container, so every use below checks for null
    // first.
    gamesService = container.TryResolve<platform::IGamesService>();
    preferences = container.TryResolve<platform::IPreferenceStore>();
    _analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
}

void PlatformAuthenticationSystem::Authenticate(SuccessAction onSuccess, ErrorAction onError) {
    // Kept as members because the service may answer later; another Authenticate call replaces
    // them.
    _onAuthenticationSucceed = std::move(onSuccess);
    _onAuthenticationError = std::move(onError);
    // A missing service takes the same path as a refused sign-in, so the event and the error
    // callback still happen.
    if (!gamesService) {
        OnSignIn(false, platform::UnavailableGamesService::kInfo);
        return;
    }
    if (flavour().activatesService) gamesService->Activate();
    // The callback captures this, so the object must live until the service has answered.
    gamesService->Authenticate(true, [this](bool success, const std::string& info) { OnSignIn(success, info); });
}

void PlatformAuthenticationSystem::OnSignIn(bool success, const std::string& info) {
    if (success) {
        // Stored before the callback runs, so code called from there already reads the new value.
        SetAuthenticatedPreference(true);
        SendDesignEvent("Success");
        if (_onAuthenticationSucceed) _onAuthenticationSucceed(gamesService ? gamesService->LocalUserId() : "");
        return;
    }
    // For a flavour without this flag, a true value from an earlier sign-in survives the failed
    // attempt.
    if (flavour().failureClearsPreference) SetAuthenticatedPreference(false);
    SendDesignEvent("Fail");
    if (_onAuthenticationError) _onAuthenticationError(info);
}

bool PlatformAuthenticationSystem::IsAuthenticated() const { return gamesService && gamesService->IsAuthenticated(); }

std::optional<std::string> PlatformAuthenticationSystem::GetUserId() const {
    // The service is asked for an id only while it reports a signed-in user.
    if (!IsAuthenticated()) return std::nullopt;
    return gamesService->LocalUserId();
}

void PlatformAuthenticationSystem::SetAuthenticatedPreference(bool value) {
    if (preferences) preferences->SetBool(kHasBeenAuthenticated, value);
}

void PlatformAuthenticationSystem::SendDesignEvent(const char* name) {
    if (!_analyticsProvider) return;
    kernel::DesignEvent record(name, std::nullopt,
                               std::vector<std::string>{"Social", flavour().serviceName, "Authentication"});
    _analyticsProvider->SendEvent(&record);
}

void AndroidAuthenticationSystem::SignOff() {
    // The preference is cleared even when there is no service to sign out of.
    SetAuthenticatedPreference(false);
    if (gamesService) gamesService->SignOut();
}

void EditorAuthenticationSystem::Inject(kernel::DiContainer& container) {
    preferences = container.TryResolve<platform::IPreferenceStore>();
}

void EditorAuthenticationSystem::Authenticate(SuccessAction onSuccess, ErrorAction onError) {
    _onAuthenticationSucceed = std::move(onSuccess);
    _onAuthenticationError = std::move(onError);
    // The forced setting alone decides the result. On failure the stored preference is left as it
    // was.
    _authenticated = _forceEditorSocial;
    if (_forceEditorSocial) {
        if (preferences) preferences->SetBool(kHasBeenAuthenticated, true);
        if (_onAuthenticationSucceed) _onAuthenticationSucceed(_forcedEditorSocialUserId);
    } else if (_onAuthenticationError) {
        _onAuthenticationError(kNotForcedError);
    }
}

std::optional<std::string> EditorAuthenticationSystem::GetUserId() const {
    if (!IsAuthenticated()) return std::nullopt;
    return _forcedEditorSocialUserId;
}

void DIAuthenticationSystemInstaller::InstallBindings(kernel::DiContainer& container) {
    // The unavailable service is only a fallback: a games service bound before this installer runs
    // is kept.
    if (!container.HasBinding<platform::IGamesService>())
        container.Bind<platform::IGamesService>().To<platform::UnavailableGamesService>().AsSingle();
    container.Bind<IAuthenticationSystem>().To<AndroidAuthenticationSystem>().AsSingle();
}

}  // namespace server
