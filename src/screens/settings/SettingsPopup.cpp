/*
 * Connects the settings popup's buttons to services taken from the injection container. Inject has
 * to run first; each opening then repaints the version, social icon and switches from those
 * services, and a missing service makes its step fall back or do nothing. The slow work runs
 * through callbacks: connecting leads to CheckLink, which may send a second call, and a restore
 * hands store ids to OnPurchaseSuccess. _linking is held across both link calls and _restoring
 * across a restore, so further taps are ignored meanwhile. Callbacks that touch the popup first
 * test a reference to it, and most outcomes reach the player through ShowMessage.
 */
#include "screens/settings/SettingsPopup.h"

#include <sys/utsname.h>

#include <cstdio>

#include "data/IGameStaticModel.h"
#include "game/DIGameProjectInstaller.h"
#include "game/GameController.h"
#include "game/audio/MusicSystem.h"
#include "game/calls/GameCalls.h"
#include "game/model/FarmSystem.h"
#include "kernel/GameSettings.h"
#include "kernel/scenes/RestartManager.h"
#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/Localization.h"
#include "screens/dialogs/LabelPopup.h"
#include "screens/kit/ScreenOpener.h"
#include "screens/kit/WidgetToggles.h"
#include "server/account/IAuthenticationSystem.h"
#include "server/account/UserModel.h"
#include "server/calls/AccountCalls.h"
#include "server/calls/CallFactory.h"
#include "services/store/IInAppSystem.h"
#include "world/characters/CharacterSystem.h"

namespace quorvanta {

namespace {

using widgets::UiText;
using ECategory = presentation::AudioSystem::ECategory;

}  // namespace

void SettingsPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    widgets::Bind(fields, "socialIcon", socialIcon);
    widgets::Bind(fields, "socialDescriptionLabel", socialDescriptionLabel);
    widgets::Bind(fields, "socialConnectButton", socialConnectButton);
    widgets::Bind(fields, "versionLabel", versionLabel);
    widgets::Bind(fields, "musicCheckbox", musicCheckbox);
    widgets::Bind(fields, "sfxCheckbox", sfxCheckbox);
}

// Dependencies come from TryResolve and may be null, which is why the methods test them before
// use. The controller, farm system, character system and container are kept as bare pointers: the
// popup does not share their ownership, so they have to outlive it.
void SettingsPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    _container = &container;
    _gameSettings = container.TryResolve<corebase::GameSettings>();
    _userModel = container.TryResolve<server::UserModel>(DIGameProjectInstaller::kLocalPlayer);
    _authenticationSystem = container.TryResolve<server::IAuthenticationSystem>();
    _callFactory = container.TryResolve<server::CallFactory>();
    if (auto p = container.TryResolve<presentation::MenuProvider>()) _menuProvider = p.get();
    _restartManager = container.TryResolve<kernel::RestartManager>();
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
    _musicSystem2 = container.TryResolve<MusicSystem>();
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    _staticModel = container.TryResolve<corebase::IGameStaticModel>();
    _preferences = container.TryResolve<platform::IPreferenceStore>();
    _inAppSystem = container.TryResolve<services::IInAppSystem>();
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    if (auto f = container.TryResolve<FarmSystem>()) _farmSystem = f.get();
    if (auto c = container.TryResolve<CharacterSystem>()) _characterSystem = c.get();
}

std::string SettingsPopup::VersionText() const {
    // Without game settings the version is written as zero, so the label and the mail still get a
    // text.
    return platform::Format("{0}", _gameSettings ? _gameSettings->APP_VERSION : 0.0f);
}

void SettingsPopup::OnInAnimationStart() {
    // The colours are read once for this popup. The flag is set only when a colour library exists,
    // so an opening without one leaves the reading to a later opening.
    if (!_colorsRead && _colorLibrary) {
        _colorsRead = true;
        _authenticatedColor = _colorLibrary->GetAssociatedColor("androidAuthenticatedColor");
        _notAuthenticatedColor = _colorLibrary->GetAssociatedColor("androidNotAuthenticatedColor");
    }
    if (auto* l = versionLabel.Get()) l->SetText("v" + VersionText());
    if (auto* icon = socialIcon.Get()) {
        auto* sprite = _assetProvider ? _assetProvider->ProvideResourceByName<platform::Sprite>(kSocialIcon) : nullptr;
        // When no sprite resource is found, the icon name itself is passed on, so SetSprite gets a
        // name in both cases.
        icon->SetSprite(sprite ? sprite->name() : kSocialIcon);
    }
    if (auto* l = socialDescriptionLabel.Get()) l->SetText(UiText("UI_SETTINGS_POPUP_ANDROID_DESC"));
    for (auto* box : {socialConnectButton.Get(), musicCheckbox.Get(), sfxCheckbox.Get()})
        if (box) box->Show();
    // The two refreshes come after the boxes are shown and set their state from the live services,
    // so a sign-in or mute changed elsewhere is picked up at the next opening.
    RefreshSocialStatus();
    RefreshSoundSwitches();
}

void SettingsPopup::RefreshSocialStatus() {
    const bool signedIn = _authenticationSystem && _authenticationSystem->IsAuthenticated();
    if (auto* icon = socialIcon.Get()) icon->SetColor(signedIn ? _authenticatedColor : _notAuthenticatedColor);
    if (auto* box = socialConnectButton.Get()) signedIn ? box->Select() : box->Deselect();
}

// A selected box means sound is on, the reverse of IsMute: a muted Music category gives a
// deselected music box. Without a music system the boxes keep the state they had.
void SettingsPopup::RefreshSoundSwitches() {
    if (!_musicSystem2) return;
    if (auto* box = musicCheckbox.Get()) _musicSystem2->IsMute(ECategory::Music) ? box->Deselect() : box->Select();
    if (auto* box = sfxCheckbox.Get()) _musicSystem2->IsMute(ECategory::Fx) ? box->Deselect() : box->Select();
}

void SettingsPopup::OnMusicButtonClick() {
    if (!_musicSystem2) return;
    _musicSystem2->IsMute(ECategory::Music) ? _musicSystem2->Unmute(ECategory::Music)
                                            : _musicSystem2->Mute(ECategory::Music);
    // The box is redrawn from the music system's own answer rather than flipped here, so the popup
    // keeps no second copy of the mute state that could drift apart from it.
    RefreshSoundSwitches();
}

void SettingsPopup::OnSfxButtonClick() {
    if (!_musicSystem2) return;
    _musicSystem2->IsMute(ECategory::Fx) ? _musicSystem2->Unmute(ECategory::Fx) : _musicSystem2->Mute(ECategory::Fx);
    RefreshSoundSwitches();
}

void SettingsPopup::OnSocialConnectButtonClick() {
    if (!_authenticationSystem || _linking) return;
    // A known, non-empty user id goes straight to the link check. A missing or empty one takes the
    // sign-in path below, which ends in the same check.
    if (auto id = _authenticationSystem->GetUserId(); id && !id->empty()) {
        CheckLink(*id);
        return;
    }
    // The answer may come after the popup is gone, so the callbacks carry this reference beside
    // the plain pointer and test it before touching a member.
    platform::Ref<platform::Component> alive = this;
    _authenticationSystem->Authenticate(
        [this, alive](const std::string& userId) {
            if (!alive) return;
            if (_preferences) _preferences->SetBool(server::IAuthenticationSystem::kHasBeenAuthenticated, true);
            RefreshSocialStatus();
            CheckLink(userId);
        },
        [](const std::string& error) {
            // A failed sign-in is only logged. No flag was set for it, so the button can be tapped
            // again.
            platform::Log::Info("OnSocialConnectButtonClick Authenticate error: " + error);
        });
}

// Asks the server about the link and, if there is none, creates it with a second call sent from
// the first one's failure callback. _linking is set only once the check call exists, and each path
// that ends the exchange on a living popup clears it; a new exit must do so too, or the connect
// button stays dead.
void SettingsPopup::CheckLink(const std::string& platformUserId) {
    auto check = _callFactory ? _callFactory->Create<server::CallCheckLink>() : nullptr;
    if (!check) return;
    _linking = true;
    platform::Ref<platform::Component> alive = this;
    check->Set("id", platformUserId);
    check->Call(
        [this, alive](server::CallBase&) {
            if (!alive) return;
            _linking = false;
            ShowMessage(UiText("UI_SETTINGS_ALREADY_LINKED_MESSAGE"));
        },
        [this, alive, platformUserId](server::CallBase& failed) {
            if (!alive) return;
            // An error is the expected answer for an unlinked id: code 1902 goes on to the update
            // with _linking still set, while another code, say 500, clears the flag and ends here
            // without a message.
            if (failed.errorCode != kSocialNetworkLinkDoesNotExist) {
                _linking = false;
                return;
            }
            // The factory was there to create the check call, so it is used without a new test;
            // the call it returns is still tested.
            auto update = _callFactory->Create<server::CallUpdateLink>();
            if (!update) {
                _linking = false;
                return;
            }
            update->Set("idUser", _userModel ? _userModel->id_user : std::string());
            update->Set("id", platformUserId);
            update->Set("socialNetwork", _authenticationSystem ? _authenticationSystem->SocialNetworkName() : "");
            update->Call(
                [this, alive](server::CallBase&) {
                    if (!alive) return;
                    _linking = false;
                    // The restart manager is copied into the accept callback, so the message's
                    // button can restart the game without reaching through the popup.
                    auto restart = _restartManager;
                    ShowMessage(UiText("UI_SETTINGS_SUCCESS_LINKED_MESSAGE"), [restart] {
                        if (restart) restart->Restart();
                    });
                },
                [this, alive](server::CallBase& updateFailed) {
                    if (!alive) return;
                    _linking = false;
                    ShowMessage(UiText("UI_SETTINGS_FAIL_LINKED_MESSAGE", {std::to_string(updateFailed.errorCode)}));
                });
        });
}

// Text and accept callback are captured by value, because the menu may be delivered after this
// method has returned. Without a menu provider, or with a null popup, the message is dropped and
// its accept callback does not run, which for a new link means no restart.
void SettingsPopup::ShowMessage(const std::string& text, std::function<void()> accept) {
    auto* provider = _menuProvider.Get();
    if (!provider) return;
    provider->GetMenu<LabelPopup>(LabelPopup::kMenuName, [text, accept](LabelPopup* popup) {
        if (!popup) return;
        popup->SetTitleText(UiText("UI_LABEL_POPUP_TITLE"));
        popup->SetDescriptionText(text);
        popup->SetAcceptButtonCallback(accept);
        ScreenOpener::ShowMenu(*popup);
    });
}

// Works in two passes: the first writes a blank as "+" and a real plus as "%2B", so each "+" left
// for the second pass stands for a blank. "a b+c" becomes "a+b%2Bc" and then "a%20b%2Bc".
std::string SettingsPopup::EscapeForMail(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // The byte is read as unsigned so that c >> 4 stays within 0 to 15 for bytes above 127; as a
    // negative char it would index outside kHex.
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.')
            escaped += static_cast<char>(c);
        else if (c == ' ')
            escaped += '+';
        else {
            // The high half of the byte is written first, then the low half: 0xC3 gives 12 and 3,
            // so "%C3", and a line feed (10) gives "%0A".
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    std::string spaced;
    for (char c : escaped) spaced += c == '+' ? std::string("%20") : std::string(1, c);
    return spaced;
}

std::string SettingsPopup::MailBody(const std::string& userId, const std::string& nick,
                                    const std::string& platformName, const std::string& deviceModel,
                                    const std::string& version) {
    // The body is built as plain text with real line feeds. MailLink escapes it later, so escaping
    // here as well would turn each "%" into "%25".
    return "User id: " + userId + "\n Nick: " + nick + "\n Platform: " + platformName + "\n Device: " + deviceModel +
           "\n Version: " + version + "\n-----------------------------------------------------\n";
}

std::string SettingsPopup::MailLink(const std::string& address, const std::string& subject, const std::string& body) {
    // Subject and body are escaped before they are joined, so an "&" in a nick turns into "%26"
    // and cannot end the body parameter early.
    return "mailto:" + address + "?subject=" + EscapeForMail(subject) + "&body=" + EscapeForMail(body);
}

std::string SettingsPopup::PlatformName() {
    struct utsname info {};
    // uname returns 0 on success; any other result gives "unknown" instead of the empty, zeroed
    // fields.
    return uname(&info) == 0 ? std::string(info.sysname) : std::string("unknown");
}

std::string SettingsPopup::DeviceModel() {
    struct utsname info {};
    // Joins the system name and the hardware name, for example "Linux-x86_64".
    return uname(&info) == 0 ? std::string(info.sysname) + "-" + info.machine : std::string("unknown");
}

void SettingsPopup::OnContactButtonClick() {
    const std::string address = _gameSettings ? _gameSettings->SUPPORT_EMAIL : std::string();
    // Without a support address no mail is opened; the gap goes to the log and the player sees
    // nothing.
    if (address.empty()) {
        platform::Log::Error("SettingsPopup: the game settings name no SUPPORT_EMAIL");
        return;
    }
    // With no user model the id and nick lines stay in the mail with empty values.
    const std::string body = MailBody(_userModel ? _userModel->id_user : std::string(),
                                      _userModel ? _userModel->nick.Value() : std::string(), PlatformName(),
                                      DeviceModel(), VersionText());
    platform::UrlOpener::Current().Open(MailLink(address, kMailSubject, body));
}

void SettingsPopup::OnInfoButtonClick() {
    ScreenOpener opener;
    opener.SetProvider(_menuProvider.Get());
    opener.Open("StatsPopup");
}

void SettingsPopup::OnRestorePurchasesButtonClick() {
    if (_restoring) return;
    // This exit comes before _restoring is set, so a popup without a purchase service can show the
    // failure message again on the next tap.
    if (!_inAppSystem) {
        ShowMessage(UiText("UI_RESTORE_PURCHASES_FAIL_DESC"));
        return;
    }
    _restoring = true;
    platform::Ref<platform::Component> alive = this;
    _inAppSystem->RestorePurchases([this, alive](const services::IInAppSystem::RestoreResult& result) {
        if (!alive) return;
        _restoring = false;
        // The claims are only started here. The message below depends on the restore result alone
        // and does not wait for the server to answer them.
        for (const auto& sku : result.otherSkus) OnPurchaseSuccess(sku);
        // The count is tested first, so purchases that were found are reported even when the store
        // did not answer. Only at zero does storeAnswered decide between the failure text and the
        // text for nothing found.
        if (result.found() > 0)
            ShowMessage(UiText("UI_RESTORE_PURCHASES_SUCCESS_DESC", {std::to_string(result.found())}));
        else if (!result.storeAnswered)
            ShowMessage(UiText("UI_RESTORE_PURCHASES_FAIL_DESC"));
        else
            ShowMessage(UiText("UI_RESTORE_PURCHASES_NOTHING_DESC"));
    });
}

// Turns a store product id into the game's own in-app id, claims it on the server, and only after
// a successful answer refreshes what the purchase changes. A failed claim leaves the model as it
// is, since the error callback is empty.
void SettingsPopup::OnPurchaseSuccess(const std::string& sku) {
    if (!_staticModel || !_container) return;
    std::string inAppId;
    // The scan does not stop at a match, so if two products shared a store id the later one would
    // be claimed.
    for (const auto& id : _staticModel->InApps())
        if (auto inApp = _staticModel->GetInApp(id); inApp && inApp->sku == sku) inAppId = inApp->id;
    if (inAppId.empty()) {
        platform::Log::Error("SettingsPopup: no in-app product has the store id " + sku);
        return;
    }
    platform::Ref<platform::Component> alive = this;
    auto call = _container->Instantiate<CallClaimInapp>();
    call->inApp(inAppId);
    call->Call(
        [this, alive, inAppId](server::CallBase&) {
            if (!alive || !_gameController) return;
            _gameController->RefreshPremiumResearches();
            if (!_farmSystem) return;
            using T = FarmSystem::eResearchType;
            // This purchase refreshes its research on each farm in the model manager, whereas the
            // chefs below touch only the farm returned by GetModel(0).
            if (inAppId == "research_pure_water") {
                for (const auto& farm : _farmSystem->modelManager.models) _farmSystem->RefreshResearch(*farm, T::FRUIT_VALUE_MULT_IT);
                return;
            }
            // Each row ties a product to the research it refreshes and the slot its chef takes:
            // "chef_2" refreshes PLANTS_PER_MIN_MULT and creates the chef in slot 1. An id outside
            // the table passes through the loop without effect.
            const struct {
                const char* id;
                T type;
                int slot;
            } chefs[] = {{"chef_1", T::FRUITS_MULT, 0}, {"chef_2", T::PLANTS_PER_MIN_MULT, 1}, {"chef_3", T::FRUIT_VALUE_MULT, 2}};
            FarmModel* farm = _farmSystem->GetModel(0);
            for (const auto& chef : chefs) {
                if (inAppId != chef.id || !farm) continue;
                _farmSystem->RefreshResearch(*farm, chef.type);
                if (_characterSystem) _characterSystem->CreateChef(*farm, 0, chef.slot);
            }
        },
        {});
}

}  // namespace quorvanta
