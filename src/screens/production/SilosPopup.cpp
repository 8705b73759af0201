/*
 * Lets the player build silos for game money up to a limit set by the licence, and sells the pro
 * licence through the store. Opening looks up the licence research and its store product, then
 * draws the licence panel, the silo panel and the store price in that order. The button state ties
 * the rest together: RefreshSilosUI decides whether building is possible at all, and RefreshButton
 * then only switches between affordable and not. Code that changes silos or licence sets the state
 * to NONE before redrawing, so that the buttons are worked out afresh.
 */
#include "screens/production/SilosPopup.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/model/GameConfigStaticModel.h"
#include "game/model/GameModel.h"
#include "kernel/extensions/FloatExtensions.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/Localization.h"
#include "screens/dialogs/WaitPopup.h"
#include "screens/production/StoreProducts.h"
#include "server/calls/StoreCalls.h"
#include "world/map/MapSystem.h"

namespace quorvanta {

namespace {

// Colours shared by all instances of the popup, so the colour library is read once and not at each
// opening.
struct SilosLook {
    bool loaded = false;
    platform::Color siloCapacityEmpty, licenseFrameStandard, licenseFramePro, licenseLabelStandard, licenseLabelPro;
};

// The object is created on first use and returned by reference, so what one popup loads is there
// for the next.
SilosLook& SilosShared() {
    static SilosLook look;
    return look;
}

constexpr const char* kFullSiloSprite = "icon_tank_full";
constexpr const char* kFreeSlotSprite = "icon_add_circle";

std::string SilosText(const char* key) { return platform::LocalizationService::Get().GetText(key, "UI"); }
std::string SilosText(const char* key, const std::string& value) {
    return platform::LocalizationService::Get().GetText(key, "UI", std::span<const std::string>(&value, 1));
}

// Index 0 is the limit without the pro licence and index 1 the limit with it: {2, 5} allows two
// silos, or five with the licence. A missing config or a list too short for the index gives 1.
int MaxSilosAt(const GameConfigStaticModel* config, size_t index) {
    return config && index < config->max_silos.size() ? config->max_silos[index] : 1;
}

}  // namespace

// Also clears the loaded flag, so the next opening reads the colours from the library again.
void SilosPopup::ResetSharedLook() { SilosShared() = SilosLook{}; }

void SilosPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.RefList("siloCapacityIcons", siloCapacityIcons);
    fields.Ref("maxAwayTimeLabel", maxAwayTimeLabel);
    fields.Ref("maxAwayTimeBar", maxAwayTimeBar);
    fields.Ref("siloDescriptionLabel", siloDescriptionLabel);
    fields.Ref("buildSiloButton", buildButtons.upgradeButton);
    fields.Ref("disabledBuildSiloButton", buildButtons.disabledUpgradeButton);
    fields.Ref("buildCompletedIcon", buildButtons.completedIcon);
    fields.Ref("requiresProLicenseTitle", requiresProLicenseTitle);
    fields.Ref("licenseFrame", licenseFrame);
    fields.Ref("licenseIcon", licenseIcon);
    fields.Ref("licenseCheckIcon", licenseCheckIcon);
    fields.Ref("licenseNameLabel", licenseNameLabel);
    fields.Ref("licenseDescriptionLabel", licenseDescriptionLabel);
    fields.Ref("proLicenseWidget", proLicenseWidget);
    fields.Ref("buyLicenseButton", buyLicenseButton);
    fields.Ref("proLicenseDescriptionLabel", proLicenseDescriptionLabel);
}

// What the container cannot give is left null and handled later: without the static model, for
// example, GetMaxSilos falls back to 1 and NextSiloPrice to 0.
void SilosPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    _gameStaticModel = container.TryResolve<GameStaticModel>();
    if (auto m = container.TryResolve<MapSystem>()) _mapSystem = m.get();
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    if (auto p = container.TryResolve<presentation::MenuProvider>()) _menuProvider = p.get();
    _nativeInAppSystem = container.TryResolve<corebase::INativeInAppSystem>();
    _inAppSystem = container.TryResolve<services::IInAppSystem>();
}

// Depends on the research found in OnInAnimationStart, so before the first opening the answer is
// no and the standard limit applies. The level is read anew at each call, which lets a purchase
// show without reopening.
bool SilosPopup::HasProLicense() const { return _researchModel && _researchModel->level() >= 1; }

int SilosPopup::SilosOwned() const {
    return _gameController && _gameController->model ? _gameController->model->silos.silos : 0;
}

int SilosPopup::GetMaxSilos() const {
    auto config = _gameStaticModel ? _gameStaticModel->GetGameConfig() : nullptr;
    return MaxSilosAt(config.get(), HasProLicense() ? 1 : 0);
}

// The number of silos owned is the index of the next price, held at the last entry. With prices
// {100, 500} the first silo costs 100, the second 500 and later ones 500 too. A negative count is
// treated as 0, and an empty table gives 0.
double SilosPopup::NextSiloPrice() const {
    auto config = _gameStaticModel ? _gameStaticModel->GetGameConfig() : nullptr;
    if (!config || config->silo_prices.empty()) return 0;
    const size_t owned = static_cast<size_t>(std::max(0, SilosOwned()));
    return config->silo_prices[std::min(owned, config->silo_prices.size() - 1)];
}

void SilosPopup::OnInAnimationStart() {
    SilosLook& look = SilosShared();
    // Without a library the flag stays unset, so a later opening tries again. The colours must be
    // in place before RefreshLicense and RefreshSilosUI use them.
    if (!look.loaded && _colorLibrary) {
        look.loaded = true;
        look.siloCapacityEmpty = _colorLibrary->GetAssociatedColor("siloCapacityEmpty");
        look.licenseFrameStandard = _colorLibrary->GetAssociatedColor("licenseFrameStandard");
        look.licenseFramePro = _colorLibrary->GetAssociatedColor("licenseFramePro");
        look.licenseLabelStandard = _colorLibrary->GetAssociatedColor("licenseLabelStandard");
        look.licenseLabelPro = _colorLibrary->GetAssociatedColor("licenseLabelPro");
    }
    _researchModel = _gameController && _gameController->model
                         ? _gameController->model->GetResearchByTemplateId(kProLicenseId)
                         : nullptr;
    // Cleared first so that a product from an earlier opening does not linger when the research
    // names none.
    _inappModel.reset();
    if (_researchModel && !_researchModel->staticModel->in_app.empty() && _gameStaticModel)
        _inappModel = FindStoreProduct(_gameStaticModel.get(), _researchModel->staticModel->in_app);
    auto config = _gameStaticModel ? _gameStaticModel->GetGameConfig() : nullptr;
    // This is the text of the offer, so it quotes the pro limit whatever licence is held;
    // RefreshLicense writes the limit that applies now.
    SetText(proLicenseDescriptionLabel,
            SilosText("UI_SILOS_POPUP_LICENSE_DESCRIPTION", std::to_string(MaxSilosAt(config.get(), 1))));
    // Forgets the state of the last opening. RefreshButton would otherwise see no change, or a
    // blocked state, and leave the buttons as they were.
    _buttonState = eButtonState::NONE;
    RefreshLicense();
    RefreshSilosUI();
    SetLicensePrice();
}

// Draws the licence held now and hides the offer once it is the pro one. It reads the level
// through HasProLicense, so after a purchase the researches must be updated first.
void SilosPopup::RefreshLicense() {
    const SilosLook& look = SilosShared();
    auto config = _gameStaticModel ? _gameStaticModel->GetGameConfig() : nullptr;
    const bool pro = HasProLicense();
    SetText(licenseNameLabel, SilosText(pro ? "UI_SILOS_POPUP_PRO_LICENSE" : "UI_SILOS_POPUP_STANDARD_LICENSE"));
    SetText(licenseDescriptionLabel,
            SilosText("UI_SILOS_POPUP_LICENSE_DESCRIPTION", std::to_string(MaxSilosAt(config.get(), pro ? 1 : 0))));
    const platform::Color& labels = pro ? look.licenseLabelPro : look.licenseLabelStandard;
    for (auto* l : {licenseNameLabel.Get(), licenseDescriptionLabel.Get()})
        if (l) l->SetColor(labels);
    if (auto* f = licenseFrame.Get()) f->SetColor(pro ? look.licenseFramePro : look.licenseFrameStandard);
    if (auto* i = licenseIcon.Get()) i->SetSprite(pro ? "icon_license_pro" : "icon_license_basic");
    if (auto* check = licenseCheckIcon.Get()) {
        check->gameObject()->SetActive(pro);
        if (pro) check->SetColor(look.licenseFramePro);
    }
    SetActive(proLicenseWidget, !pro);
}

void SilosPopup::RefreshSilosUI() {
    if (!_gameController) return;
    auto config = _gameStaticModel ? _gameStaticModel->GetGameConfig() : nullptr;
    const int owned = SilosOwned();
    const int proMax = MaxSilosAt(config.get(), 1);
    SetText(maxAwayTimeLabel, kernel::FloatExtensions::ToLongReadableTime(_gameController->GetTotalSilosDuration()));
    // The bar is measured against the pro limit even under the standard licence: two silos of a
    // possible five fill 0.4 of it. The cast keeps the division from being done in integers, and a
    // limit of zero or less shows a full bar.
    if (auto* bar = maxAwayTimeBar.Get()) bar->SetValue(proMax > 0 ? static_cast<float>(owned) / proMax : 1);
    for (size_t i = 0; i < siloCapacityIcons.size(); ++i)
        if (auto* icon = siloCapacityIcons[i].Get()) {
            // Icons fill from the front: with two silos, icons 0 and 1 are full and the others
            // show a free slot.
            const bool full = static_cast<int>(i) < owned;
            icon->SetSprite(full ? kFullSiloSprite : kFreeSlotSprite);
            icon->SetColor(full ? platform::Color{1, 1, 1, 1} : SilosShared().siloCapacityEmpty);
        }
    // Tested before the licence, because at the pro limit there is nothing left to build or to
    // unlock.
    if (owned >= proMax) {
        _buttonState = eButtonState::COMPLETED;
        SetText(siloDescriptionLabel, SilosText("UI_SILOS_POPUP_SILO_DESCRIPTION_MAX"));
        SetActive(buildButtons.completedIcon, true);
        buildButtons.HideBoth();
        SetActive(requiresProLicenseTitle, false);
        return;
    }
    SetText(siloDescriptionLabel, SilosText("UI_SILOS_POPUP_SILO_DESCRIPTION",
                                         kernel::FloatExtensions::ToShortReadableTime(_gameController->GetSiloDuration())));
    SetActive(buildButtons.completedIcon, false);
    // With limits {2, 5} and no pro licence, one silo still allows building, while two lead to the
    // licence notice below. The pro licence opens the way up to five.
    if (owned < MaxSilosAt(config.get(), 0) || HasProLicense()) {
        SetActive(requiresProLicenseTitle, false);
        // Stored before RefreshButton, which compares the money with this value and does not look
        // up the price itself.
        _buildSiloPrice = NextSiloPrice();
        buildButtons.SetPriceText(PriceText(_buildSiloPrice, false));
        RefreshButton();
        return;
    }
    _buttonState = eButtonState::REQUIRES_PRO_LICENSE;
    buildButtons.HideBoth();
    SetActive(requiresProLicenseTitle, true);
}

void SilosPopup::SetLicensePrice() { ShowStorePrice(buyLicenseButton.Get(), _nativeInAppSystem.get(), _inappModel.get()); }

// Touches the buttons only when affordability changes, so repeated calls cost little. The two
// blocked states return early, since RefreshSilosUI has hidden both buttons and money makes no
// difference there. Leaving a blocked state therefore takes a reset to NONE first.
void SilosPopup::RefreshButton() {
    if (!_gameController || !_gameController->model) return;
    if (_buttonState == eButtonState::COMPLETED || _buttonState == eButtonState::REQUIRES_PRO_LICENSE) return;
    const eButtonState next =
        _gameController->model->currentMoney < _buildSiloPrice ? eButtonState::DISABLED : eButtonState::ENABLED;
    if (next == _buttonState) return;
    _buttonState = next;
    buildButtons.ShowAffordable(next == eButtonState::ENABLED);
}

// Limit and price are worked out again from the model, so a click does not depend on what the
// button last showed. Money equal to the price is enough.
void SilosPopup::OnBuildSiloButtonClick() {
    if (!_gameController || !_gameController->model) return;
    GameModel& model = *_gameController->model;
    if (model.silos.silos >= GetMaxSilos()) return;
    // The price charged is the one of the silos owned now.
    const double price = NextSiloPrice();
    if (model.currentMoney < price) return;
    // Makes RefreshSilosUI below show the buttons anew, even if the next silo turns out just as
    // affordable as this one.
    _buttonState = eButtonState::NONE;
    ++model.silos.silos;
    model.currentMoney -= price;
    // The map counts silos from zero, so going from two to three silos refreshes index 2.
    if (_mapSystem) _mapSystem->RefreshMapSilo(model.silos.silos - 1);
    RefreshSilosUI();
}

void SilosPopup::ShowWaitPopup() { WaitPopup::ShowPurchaseWait(_menuProvider.Get()); }

void SilosPopup::HideWaitPopup() { WaitPopup::HideWait(_menuProvider.Get()); }

void SilosPopup::OnBuyLicenseButtonClick() {
    // The product is looked up on opening and may be missing, so this stops before the wait popup
    // appears, which only the purchase callback would close.
    if (!_inAppSystem || !_inappModel) {
        platform::Log::Error("SilosPopup: the pro licence has no store product to buy");
        return;
    }
    ShowWaitPopup();
    // The purchase ends later through a callback, when the popup may no longer exist, so the
    // callback holds a Ref and tests it and does not capture the bare pointer.
    platform::Ref<SilosPopup> self = this;
    _inAppSystem->Purchase(_inappModel, kProLicenseId,
                           services::OnPurchaseEnds([self](std::shared_ptr<server::CallInApp>) {
                               SilosPopup* popup = self.Get();
                               if (!popup) return;
                               popup->HideWaitPopup();
                               // The level the server granted reaches the game model.
                               if (popup->_gameController) popup->_gameController->RefreshPremiumResearches();
                               // Before the purchase the state may be REQUIRES_PRO_LICENSE, which
                               // RefreshButton never leaves by itself. The callback does not look
                               // at the result it is given: the redraw follows the research level,
                               // so if no licence was granted, RefreshSilosUI arrives at the same
                               // notice again.
                               popup->_buttonState = eButtonState::NONE;
                               popup->RefreshLicense();
                               popup->RefreshSilosUI();
                           }));
}

}  // namespace quorvanta
