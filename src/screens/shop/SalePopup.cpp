/*
 * Presents one sale, carries its purchase through to the clean-up, and picks the sale offered at
 * start-up. The sale has to be set before the popup opens: OnInAnimationStart looks up its display
 * record and pack, fills the content lines and the price, and starts the countdown. A tap on the
 * buy button locks further taps until OnBuySuccess or OnBuyFail answers. Closing stops the
 * countdown and drops the sale, its record and its pack. TaskShowSalePopup chooses a sale, hands
 * it to the popup and waits until the popup is no longer visible.
 */
#include "screens/shop/SalePopup.h"

#include <algorithm>

#include "data/INativeInAppSystem.h"
#include "data/IWarehouse.h"
#include "game/DIGameProjectInstaller.h"
#include "game/GameController.h"
#include "game/IGameAccount.h"
#include "game/liveevents/IIdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameDynamicModel.h"
#include "game/model/GameStaticModel.h"
#include "game/tasks/TaskCreateLocalSale.h"
#include "kernel/extensions/IntExtensions.h"
#include "kernel/extensions/StringExtensions.h"
#include "liveops/Sale.h"
#include "liveops/SalesSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "server/account/UserModel.h"
#include "server/calls/StoreCalls.h"
#include "world/characters/CharacterSystem.h"
#include "screens/hud/MainMenu.h"
#include "screens/dialogs/WaitPopup.h"
#include "screens/shop/ShopDialogs.h"

namespace quorvanta {

namespace {

platform::ILocalization& Texts() { return platform::LocalizationService::Get(); }


// Swaps each line break for one space, so "A\nB" becomes "A B" and the length stays the same.
std::string ReplaceLineBreaks(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

// ---- SaleWidget ----

void SaleWidget::Deserialize(platform::SceneFields& fields) {
    fields.Ref("icon", icon);
    fields.Ref("rarityLabel", rarityLabel);
    fields.Ref("nameLabel", nameLabel);
    fields.Ref("descriptionLabel", descriptionLabel);
}

void SaleWidget::SetName(const std::string& text) {
    if (auto* l = nameLabel.Get()) l->SetText(text);
}
void SaleWidget::SetDescription(const std::string& text) {
    if (auto* l = descriptionLabel.Get()) l->SetText(text);
}
void SaleWidget::SetRarity(const std::string& text) {
    if (auto* l = rarityLabel.Get()) l->SetText(text);
}
void SaleWidget::SetIcon(const std::string& sprite, presentation::IAssetProvider* assets) {
    shop::SetSpriteByName(icon.Get(), sprite, assets);
}

// ---- SalePopup ----

void SalePopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("frame", frame);
    fields.Ref("patternScrollEffect", patternScrollEffect);
    fields.Ref("titleFrame", titleFrame);
    fields.Ref("title", title);
    fields.Ref("multiplierFrame", multiplierFrame);
    fields.Ref("multiplierLabel", multiplierLabel);
    fields.Ref("illustration", illustration);
    fields.Ref("gemsLabel", gemsLabel);
    fields.Ref("buyButton", buyButton);
    fields.Ref("timeLeftLabel", timeLeftLabel);
    fields.Ref("licenseWidget", licenseWidget);
    fields.Object("fakeSaleWidget", [this](platform::GameObject* o) { fakeSaleWidget = o; });
    fields.RefList("cardSaleWidgets", cardSaleWidgets);
    fields.Ref("valueImage", valueImage);
}

void SalePopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    // Only a plain pointer is kept, without a share in the ownership, so the controller has to
    // outlive the popup's use of it. The farm and character systems below are held the same way.
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    _serverTime = container.TryResolve<kernel::ITimeProvider>();
    _staticModel = container.TryResolve<GameStaticModel>();
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
    _nativeInAppSystem = container.TryResolve<corebase::INativeInAppSystem>();
    _salesSystem = container.TryResolve<corebase::SalesSystem>();
    if (auto f = container.TryResolve<FarmSystem>()) _farmSystem = f.get();
    _dynamicModel = container.TryResolve<GameDynamicModel>(DIGameProjectInstaller::kLocalPlayer);
    _salesWarehouse = container.TryResolve<corebase::IWarehouse<corebase::ISale>>();
    if (auto c = container.TryResolve<CharacterSystem>()) _characterSystem = c.get();
    _preferences = container.TryResolve<IGamePreferences>();
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) _menuProvider = provider.get();
}

void SalePopup::Start() {
    QuorvantaBasicPopup::Start();
    if (auto* b = buyButton.Get()) b->SetSuccessCallback([this] { OnBuyButtonClick(); });
}

// The cast matches only a shared pointer to exactly this sale type; a model of another type is
// ignored and the sale set before stays.
void SalePopup::SetModel(const std::any& model) {
    if (auto* sale = std::any_cast<std::shared_ptr<corebase::SaleDynamicModel>>(&model)) SetSaleDynamicModel(*sale);
}

int SalePopup::Now() const { return _serverTime ? _serverTime->Time() : 0; }

// Finds the sale the local rotation offers at present, by the index saved in the preferences.
// _tierSale is cleared first, so each early return leaves it null rather than holding the result
// of an earlier showing.
void SalePopup::FindLocalTierSale() {
    _tierSale.reset();
    auto tier = _staticModel ? _staticModel->GetSaleTier(kLocalTier) : nullptr;
    if (!tier || tier->sales.empty() || !_preferences || !_salesWarehouse) return;
    const int index = _preferences->GetInt(TaskCreateLocalSale::KEY_LAST_SALE_INDEX, -1);
    // The default -1 means that no index was saved. The upper bound matters when the saved index
    // no longer fits the tier's list: with 3 sales, 0 to 2 pass and 3 is refused.
    if (index < 0 || index >= static_cast<int>(tier->sales.size())) return;
    if (auto sale = _salesWarehouse->Find(tier->sales[static_cast<size_t>(index)])) _tierSale = sale->Data();
}

void SalePopup::OnInAnimationStart() {
    _buying = false;
    if (!saleDynamicModel || !_staticModel) return;
    _saleInfo = _staticModel->GetSaleInfo(saleDynamicModel->id);
    const std::string& inApp = saleDynamicModel->in_app;
    // The sale may name its pack by id or by store SKU; the id is tried first.
    _pack = _staticModel->inApps.contains(inApp) ? _staticModel->GetInApp(inApp) : _staticModel->GetInAppBySku(inApp);
    if (auto* pattern = patternScrollEffect.Get()) pattern->StartAnimation();
    // This has to happen before a purchase, because OnBuySuccess takes the bought sale out of the
    // warehouse in which this search looks.
    FindLocalTierSale();
    auto& texts = Texts();
    if (_saleInfo) {
        // The colour number selects the frame, the title and the illustration together: 3 gives
        // "gradient_3", "UI_SALE_POPUP_TITLE_3" and "icon_offer_illustration_3".
        const std::string color = std::to_string(_saleInfo->popup_color);
        shop::SetSpriteByName(frame.Get(), "gradient_" + color, _assetProvider.get());
        shop::SetSpriteByName(valueImage.Get(),
                              "icon_" + kernel::StringExtensions::ToLower(_saleInfo->x_value) + "_value",
                              _assetProvider.get());
        if (auto* l = title.Get()) l->SetText(texts.GetText("UI_SALE_POPUP_TITLE_" + color, "UI"));
        shop::SetSpriteByName(illustration.Get(), "icon_offer_illustration_" + color, _assetProvider.get());
    }
    if (auto* l = multiplierLabel.Get()) l->SetText(texts.GetText("UI_SALE_POPUP_MULTIPLIER", "UI"));
    if (auto* l = gemsLabel.Get())
        l->SetText("+ " + shop::Count(_pack ? _pack->amount1 : 0) + " " + shop::ResourceName("gems"));

    // Index of the next free content widget, shared by the licence, the cards and the boosters.
    // With a licence, 2 cards, 1 booster and 5 widgets, widget 0 is hidden, the cards take 1 and
    // 2, the booster takes 3, and widget 4 is hidden at the end.
    size_t line = 0;
    const bool license = _saleInfo && _saleInfo->has_pro_license;
    if (auto* widget = licenseWidget.Get()) {
        if (license) {
            auto config = _staticModel->GetGameConfig();
            // The licence text uses the second entry of max_silos, so the list needs at least two;
            // otherwise the text says 0.
            const int silos = config && config->max_silos.size() > 1 ? config->max_silos[1] : 0;
            widget->SetName(texts.GetText("UI_SALE_POPUP_PRO_LICENSE_NAME", "UI"));
            widget->SetDescription(
                texts.GetFormattedText("UI_SALE_POPUP_PRO_LICENSE_DESCRIPTION", "UI", std::to_string(silos)));
            widget->Show();
        } else {
            widget->Hide();
        }
    }
    // With a licence the placeholder is switched on and the first content widget is hidden, so the
    // cards begin at index 1.
    if (auto* placeholder = fakeSaleWidget.Get()) placeholder->SetActive(license);
    if (license) {
        if (!cardSaleWidgets.empty())
            if (auto* first = cardSaleWidgets[0].Get()) first->Hide();
        line = 1;
    }
    // card_amounts holds the amounts of the cards first and those of the boosters after them; an
    // entry missing at the end counts as 0.
    auto amountAt = [this](size_t i) {
        return _saleInfo && i < _saleInfo->card_amounts.size() ? _saleInfo->card_amounts[i] : 0;
    };
    const size_t cards = _saleInfo ? _saleInfo->card_ids.size() : 0;
    // Cards beyond the number of widgets are not shown. The line index moves on even when a widget
    // reference is empty, so that card is left out rather than moved to the next widget.
    for (size_t i = 0; i < cards && line < cardSaleWidgets.size(); ++i) {
        SaleWidget* widget = cardSaleWidgets[line++].Get();
        if (!widget) continue;
        const std::string& id = _saleInfo->card_ids[i];
        widget->SetRarity(texts.GetText("UI_SALE_POPUP_PREMIUM_RESEARCH_RARITY", "UI"));
        auto research = _staticModel->GetPremiumResearch(id);
        if (research && !research->icon.empty()) widget->SetIcon(research->icon, _assetProvider.get());
        widget->SetName("+" + std::to_string(amountAt(i)) + " " + texts.GetText(id, "RESEARCHES"));
        // The value in the description comes from the player's own research; if the player has
        // none for this id, the text is formatted with an empty string.
        const ResearchModel* owned =
            _gameController && _gameController->model ? _gameController->model->GetResearchByTemplateId(id) : nullptr;
        widget->SetDescription(
            texts.GetFormattedText(id + "_DESC", "RESEARCHES", owned ? owned->GetDescriptionValue() : std::string()));
        widget->Show();
    }
    const size_t boosters = _saleInfo ? _saleInfo->boost_ids.size() : 0;
    for (size_t j = 0; j < boosters && line < cardSaleWidgets.size(); ++j) {
        SaleWidget* widget = cardSaleWidgets[line++].Get();
        if (!widget) continue;
        const std::string& id = _saleInfo->boost_ids[j];
        auto booster = _staticModel->GetBooster(id);
        widget->SetRarity(texts.GetText("UI_SALE_POPUP_BOOSTER_RARITY", "UI"));
        if (booster) widget->SetIcon(booster->icon, _assetProvider.get());
        // The offset is the full number of cards, not the number shown, so a booster keeps its own
        // amount even when cards were cut off. With 2 cards, the first booster reads
        // card_amounts[2].
        widget->SetName("+" + std::to_string(amountAt(cards + j)) + " " + texts.GetText(id, "BOOSTERS"));
        widget->SetDescription(ReplaceLineBreaks(texts.GetFormattedText(
            id + "_DESC", "BOOSTERS", shop::LowerCaseDuration(booster ? booster->duration : 0))));
        widget->Show();
    }
    // Hides the widgets left over, which may still show lines of a sale displayed earlier.
    for (; line < cardSaleWidgets.size(); ++line)
        if (auto* widget = cardSaleWidgets[line].Get()) widget->Hide();
    SetPrice();
    RefreshTimeLeft();
}

// Without a known pack the button keeps the text it has, since there is no SKU to look up.
void SalePopup::SetPrice() {
    auto* label = buyButton.Get() ? buyButton->label.Get() : nullptr;
    if (!label || !_pack) return;
    const shop::StorePrice price = shop::LookUpPrice(_nativeInAppSystem.get(), _pack->sku);
    label->SetText(shop::PriceText(price, _pack->pseudoprice, Texts().GetText("BU_SHOP_FREE", "BUILDER")));
}

std::string SalePopup::TimeLeftText(int seconds) {
    using kernel::TIME_UNIT;
    // 86400 seconds are one day, so 86399 (23 hours, 59 minutes and 59 seconds) still starts with
    // hours and 86400 is the first value to start with days.
    return kernel::IntExtensions::ToCronometer(seconds, TIME_UNIT::SECOND,
                                               seconds > 86399 ? TIME_UNIT::DAY : TIME_UNIT::HOUR);
}

// The running countdown is stopped before a new one starts, so that two routines do not write to
// the same label.
void SalePopup::RefreshTimeLeft() {
    StopRefreshTimeLeft();
    _countdown = StartRoutine(CountDown());
}

void SalePopup::StopRefreshTimeLeft() { StopRoutine(_countdown); }

platform::Routine SalePopup::CountDown() {
    while (saleDynamicModel) {
        // The time left is worked out anew from the clock in each round instead of being counted
        // down, so late frames add no drift.
        const int left = saleDynamicModel->end_time - Now();
        if (auto* l = timeLeftLabel.Get()) l->SetText(TimeLeftText(left));
        if (left <= 0) co_return;  // the popup stays open at 0
        co_await platform::WaitSeconds(kRefreshSeconds);
    }
}

// After this the popup has no sale: opening it again without setting one makes OnInAnimationStart
// return early. _tierSale stays until the next FindLocalTierSale.
void SalePopup::OnOutAnimationStart() {
    StopRefreshTimeLeft();
    saleDynamicModel.reset();
    _saleInfo.reset();
    _pack.reset();
}

void SalePopup::ShowWaitPopup() { WaitPopup::ShowPurchaseWait(_menuProvider.Get()); }

void SalePopup::OnBuyButtonClick() {
    if (_buying || !saleDynamicModel || !_salesSystem) return;
    // Set before the call to Purchase, so that even an answer given during that call finds the
    // flag set and clears it.
    _buying = true;
    ShowWaitPopup();
    shop::LockGems(_menuProvider.Get());
    // Both callbacks hold a Ref and ask it again when the answer comes, since the popup may be
    // gone by then.
    platform::Ref<SalePopup> self = this;
    _salesSystem->Purchase(
        saleDynamicModel->id,
        [self](std::shared_ptr<server::CallPurchaseSale> call) {
            if (auto* popup = self.Get(); popup && call) popup->OnBuySuccess(*call);
        },
        [self] {
            if (auto* popup = self.Get()) popup->OnBuyFail();
        });
}

// Takes back what OnBuyButtonClick did. The sale stays set and the popup open, so the player can
// try again.
void SalePopup::OnBuyFail() {
    _buying = false;
    WaitPopup::HideWait(_menuProvider.Get());
    shop::UnlockGems(_menuProvider.Get());
}

// Puts the sale data in order first, then lets the HUD and the researches catch up, and closes the
// popup last. The reply itself is not read; the bought sale is taken from the popup's own model.
void SalePopup::OnBuySuccess(const server::CallPurchaseSale&) {
    _buying = false;
    presentation::MenuProvider* provider = _menuProvider.Get();
    WaitPopup::HideWait(provider);
    // The gem lock is released here only if no flying widget could be sent; otherwise this method
    // leaves it in place.
    if (!shop::SendFlyingWidget("FlyingGemsWidget", gameObject(), _menuProvider.Get())) shop::UnlockGems(provider);
    MainMenu* hud = shop::Hud(provider);
    if (hud) hud->RefreshBoosterInventoryNotificationIcon();
    const std::string bought = saleDynamicModel ? saleDynamicModel->id : std::string();
    if (_dynamicModel && !bought.empty()) _dynamicModel->RemoveSale(bought);
    if (_salesWarehouse && !bought.empty() && _salesWarehouse->Find(bought)) _salesWarehouse->Unregister(bought);
    if (_tierSale) {
        // If the rotation offers sale A and A was bought, a new offer is set up; if another sale B
        // was bought, A is put back into the player's sales.
        if (_tierSale->id == bought) {
            // The rotation moves on: the next offer starts at the next day's midnight.
            if (auto tier = _staticModel ? _staticModel->GetSaleTier(kLocalTier) : nullptr) {
                TaskCreateLocalSale rotation;
                // The task object serves only as a helper here and is not started. It gets the
                // same preferences from which FindLocalTierSale reads the saved index.
                rotation.preferences = _preferences;
                rotation.SetNewSale(*tier, Now() + TaskCreateLocalSale::kRotationSeconds);
            }
        } else if (_dynamicModel) {
            // The day's offer stays offered.
            _dynamicModel->SetSale(_tierSale->id, _tierSale);
            // A sale already registered is left alone. A new one gets its data before it is
            // registered, so the warehouse does not receive an empty sale.
            if (_salesWarehouse && !_salesWarehouse->Find(_tierSale->id)) {
                auto sale = std::make_shared<corebase::Sale>();
                sale->AssociateWith(_tierSale);
                _salesWarehouse->RegisterAndResolve(_tierSale->id, std::move(sale));
            }
        }
    }
    // Comes after the changes to the player's sales, so that the HUD checks the new state.
    if (hud) hud->CheckSale();
    // Has to run before Hide, because closing the popup drops _saleInfo, from which the card ids
    // are read.
    RefreshResearches();
    Hide();
}

void SalePopup::RefreshResearches() {
    if (_gameController) _gameController->RefreshPremiumResearches();
    if (!_farmSystem) return;
    // Each bought card is refreshed on each farm by its research type: 2 cards and 3 farms make 6
    // calls. Ids without a premium research and empty farm entries are skipped.
    if (_saleInfo && _staticModel)
        for (const std::string& id : _saleInfo->card_ids)
            if (auto research = _staticModel->GetPremiumResearch(id))
                for (const auto& farm : _farmSystem->modelManager.models)
                    if (farm) _farmSystem->RefreshResearch(*farm, research->type);
    // The premium characters are refreshed for the farm at index 0 only, and only if it exists.
    if (FarmModel* first = _farmSystem->GetModel(0); first && _characterSystem)
        _characterSystem->RefreshPremiumCharacters(*first);
}

// ---- TaskShowSalePopup ----

void TaskShowSalePopup::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) _menuProvider = provider.get();
    _userModel = container.TryResolve<server::UserModel>(DIGameProjectInstaller::kLocalPlayer);
    _dynamicModel = container.TryResolve<GameDynamicModel>(DIGameProjectInstaller::kLocalPlayer);
    _serverTime = container.TryResolve<kernel::ITimeProvider>();
    _idleEventSystem = container.TryResolve<IIdleEventSystem>();
}

void TaskShowSalePopup::DoStart() { StartRoutine(ShowSaleAndWait()); }

// Returns the first match in the order of Sales(), or null when none fits.
std::shared_ptr<corebase::SaleDynamicModel> TaskShowSalePopup::SaleToShow() const {
    if (!_dynamicModel) return nullptr;
    const int now = _serverTime ? _serverTime->Time() : 0;
    const bool eventMode = _idleEventSystem && _idleEventSystem->IsIdleEventModeActive();
    for (const std::string& id : _dynamicModel->Sales()) {
        auto sale = _dynamicModel->GetSale(id);
        // The start belongs to the running time and the end does not: a sale from 100 to 200 runs
        // at 100 and at 199, but no longer at 200.
        if (!sale || sale->start_time > now || now >= sale->end_time) continue;
        // The flag has to equal the mode in both directions, so event mode skips ordinary sales
        // just as normal play skips event sales.
        if (sale->only_event != eventMode || sale->id == "-") continue;
        return sale;
    }
    return nullptr;
}

platform::Routine TaskShowSalePopup::ShowSaleAndWait() {
    auto hudVisible = [this] {
        MainMenu* hud = shop::Hud(_menuProvider.Get());
        return hud && hud->isVisible();
    };
    while (!hudVisible()) co_await platform::NextFrame();
    co_await platform::NextFrame();
    // The user's state is read only after the HUD wait, so it reflects what has happened in the
    // meantime.
    const server::UserModel* user = _userModel.get();
    if (!user || user->isTutorialRunning || user->wasMainTutorialShownThisSession || user->isOffline ||
        user->wasSaleShownThisSession) {
        Complete();
        co_return;
    }
    // Set before the search, so a session in which no sale fits is also used up and a later run of
    // this task ends early.
    _userModel->wasSaleShownThisSession = true;
    presentation::MenuProvider* provider = _menuProvider.Get();
    if (auto sale = SaleToShow(); sale && provider) {
        // The menu scene may load over a few frames; the popup may close
        // again before this routine's next frame.
        auto shown = std::make_shared<platform::Ref<SalePopup>>();
        // The callback shares ownership of the holder because it may run after the wait below has
        // given up and the routine has ended. The sale is set before Show, since the opening popup
        // reads it.
        provider->GetMenu<SalePopup>(SalePopup::kMenuName, [sale, shown](SalePopup* popup) {
            if (!popup) return;
            popup->SetSaleDynamicModel(sale);
            popup->Show();
            *shown = popup;
            platform::Log::Info("#Sale# the start-up offer shows " + sale->id);
        });
        // Waits at most 600 frames, about ten seconds at 60 frames a second, so a popup that does
        // not arrive cannot hold up the task for good.
        for (int i = 0; i < 600 && !shown->Get() && _menuProvider.Get(); ++i) co_await platform::NextFrame();
        while (shown->Get() && (*shown)->isVisible()) co_await platform::NextFrame();
        if (shown->Get()) platform::Log::Info("#Sale# the start-up offer closed");
    }
    Complete();
}

}  // namespace quorvanta
