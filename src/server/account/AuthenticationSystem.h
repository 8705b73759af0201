#pragma once
// Sign-in with the platform's games service. The signed-in platform user id
// goes with the registration and is linked to the game account, so that the
// account can be found again from the platform identity.
//
// AndroidAuthenticationSystem ("GooglePlay") is the one the game binds;
// IOsAuthenticationSystem ("GameCenter") is its other-platform twin;
// EditorAuthenticationSystem ("Editor") is the development implementation
// with a forced identity. The Android and iOS ones record the outcome in the
// preference "HasBeenAuthenticated" and in a Social/Authentication design
// event.
#include <memory>
#include <string>

#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/di/Installer.h"
#include "platform/device/GamesService.h"
#include "platform/device/PreferenceStore.h"
#include "server/account/IAuthenticationSystem.h"

namespace server {

// The Android and iOS sign-in through the device's games service.
class PlatformAuthenticationSystem : public IAuthenticationSystem, public kernel::IInjectable {
public:
    std::shared_ptr<platform::IGamesService> gamesService;
    std::shared_ptr<platform::IPreferenceStore> preferences;
    std::shared_ptr<kernel::IAnalyticsProvider> _analyticsProvider;

    void Inject(kernel::DiContainer& container) override;
    void Authenticate(SuccessAction onSuccess, ErrorAction onError) override;
    bool IsAuthenticated() const override;
    std::optional<std::string> GetUserId() const override;

protected:
    struct Flavour {
        const char* serviceName;      // the second analytics category
        bool activatesService;        // makes the service the active one first
        bool failureClearsPreference;
    };
    virtual Flavour flavour() const = 0;
    void SetAuthenticatedPreference(bool value);

    SuccessAction _onAuthenticationSucceed;
    ErrorAction _onAuthenticationError;

private:
    void OnSignIn(bool success, const std::string& info);
    void SendDesignEvent(const char* name);
};

class AndroidAuthenticationSystem : public PlatformAuthenticationSystem {
public:
    std::string SocialNetworkName() const override { return "GooglePlay"; }
    // The preference becomes false, then the service signs out.
    void SignOff() override;

protected:
    Flavour flavour() const override { return {"Google Play Game Services", true, true}; }
};

class IOsAuthenticationSystem : public PlatformAuthenticationSystem {
public:
    std::string SocialNetworkName() const override { return "GameCenter"; }
    void SignOff() override {}

protected:
    Flavour flavour() const override { return {"Game Center", false, false}; }
};

// Signs in as a fixed identity when `_forceEditorSocial` is on, and fails otherwise.
class EditorAuthenticationSystem : public IAuthenticationSystem, public kernel::IInjectable {
public:
    static constexpr const char* kNotForcedError = "Force user social is false, so authentication error";

    std::string _forcedEditorSocialUserId = "forcedSocialUserId000001";
    bool _forceEditorSocial = false;
    std::shared_ptr<platform::IPreferenceStore> preferences;

    void Inject(kernel::DiContainer& container) override;
    std::string SocialNetworkName() const override { return "Editor"; }
    void Authenticate(SuccessAction onSuccess, ErrorAction onError) override;
    bool IsAuthenticated() const override { return _forceEditorSocial && _authenticated; }
    std::optional<std::string> GetUserId() const override;
    // Signed out; the preference stays.
    void SignOff() override { _authenticated = false; }

private:
    SuccessAction _onAuthenticationSucceed;
    ErrorAction _onAuthenticationError;
    bool _authenticated = false;
};

// Binds IAuthenticationSystem to AndroidAuthenticationSystem, one for the
// run; the device's games service is the unavailable one unless the
// container already has one.
class DIAuthenticationSystemInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace server
