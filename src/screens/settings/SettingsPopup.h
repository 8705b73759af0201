#pragma once
// The settings popup ("SettingsPopup", the HUD's settings button): the music
// and sound-effect switches (kept in the device preferences by the music
// system), the link of the game account to the platform's games-service
// sign-in, the support mail, the stats screen, "Restore purchases" and the
// version number.
//
// The platform link: with a platform user id known (signing in first when
// needed, which stores "HasBeenAuthenticated"), "User/CheckLink" asks the
// server whether that id is linked to this account. Linked: a message says
// so. Not linked (1902): "User/UpdateLink" links it, and the success
// message's button restarts the game to bring in the linked progress; an
// update error shows its result code. Other check errors are silent. The
// server's protocol names the platform id alone: nothing proves to the server
// that the player owns that platform account.
//
// Restore purchases runs a restore through the purchase service: the paid
// purchases the server has not granted yet are claimed again, the store is
// asked for its open transactions, and each of those that no such purchase
// covers is claimed as a restored premium purchase; a message tells how many
// were found (or that the store could not be asked, or that there were none).
//
// Contact opens a mail to the support address of the game's settings, its
// subject and body escaped for a URL ("+" never stands for a blank): handed
// to the desktop's mail handler in the window, logged headless.
#include <functional>
#include <memory>
#include <string>

#include "kernel/di/DiContainer.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/device/PreferenceStore.h"
#include "platform/ui/Graphic.h"
#include "presentation/MenuProvider.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/CheckboxButton.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace corebase {
class IGameStaticModel;
struct GameSettings;
}  // namespace corebase
namespace kernel {
class RestartManager;
}
namespace server {
class CallFactory;
class IAuthenticationSystem;
class UserModel;
}  // namespace server

namespace services {
class IInAppSystem;
}

namespace quorvanta {

class CharacterSystem;
class FarmSystem;
class GameController;
class MusicSystem;

class SettingsPopup : public presentation::QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "SettingsPopup";
    static constexpr const char* kMailSubject = "Vellory Kitchen Story: Pan Hero, support";
    static constexpr const char* kSocialIcon = "icon_google_play";
    static constexpr int kSocialNetworkLinkDoesNotExist = 1902;

    platform::Ref<platform::Image> socialIcon;
    platform::Ref<platform::Label> socialDescriptionLabel;
    platform::Ref<presentation::CheckboxButton> socialConnectButton;
    platform::Ref<platform::Label> versionLabel;
    platform::Ref<presentation::CheckboxButton> musicCheckbox, sfxCheckbox;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnInAnimationStart() override;

    void OnMusicButtonClick();
    void OnSfxButtonClick();
    void OnSocialConnectButtonClick();
    void OnContactButtonClick();
    void OnInfoButtonClick();
    void OnRestorePurchasesButtonClick();
    // A restored premium purchase, by its store product id.
    void OnPurchaseSuccess(const std::string& sku);

    // Web escaping (a blank as "+", other bytes outside letters, digits and
    // "-_." as %XX), then every "+" as "%20".
    static std::string EscapeForMail(const std::string& text);
    static std::string MailBody(const std::string& userId, const std::string& nick, const std::string& platformName,
                                const std::string& deviceModel, const std::string& version);
    static std::string MailLink(const std::string& address, const std::string& subject, const std::string& body);
    // This machine's platform name and device model, as the mail names them.
    static std::string PlatformName();
    static std::string DeviceModel();
    // The application version as the version label and the mail write it.
    std::string VersionText() const;

private:
    void RefreshSocialStatus();
    void RefreshSoundSwitches();
    void CheckLink(const std::string& platformUserId);
    void ShowMessage(const std::string& text, std::function<void()> accept = {});

    std::shared_ptr<corebase::GameSettings> _gameSettings;
    std::shared_ptr<server::UserModel> _userModel;
    std::shared_ptr<server::IAuthenticationSystem> _authenticationSystem;
    std::shared_ptr<server::CallFactory> _callFactory;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    std::shared_ptr<kernel::RestartManager> _restartManager;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    std::shared_ptr<MusicSystem> _musicSystem2;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    std::shared_ptr<corebase::IGameStaticModel> _staticModel;
    std::shared_ptr<platform::IPreferenceStore> _preferences;
    std::shared_ptr<services::IInAppSystem> _inAppSystem;
    GameController* _gameController = nullptr;
    FarmSystem* _farmSystem = nullptr;
    CharacterSystem* _characterSystem = nullptr;
    kernel::DiContainer* _container = nullptr;

    bool _linking = false, _restoring = false;
    platform::Color _authenticatedColor, _notAuthenticatedColor;
    bool _colorsRead = false;
};

}  // namespace quorvanta
