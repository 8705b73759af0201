/*
 * Fills the shop's widgets from the static data each time the popup starts to open, and carries a
 * pack purchase from the tap to the flying gems. A tap opens the wait dialog and locks the HUD's
 * gems counter; the store's answer returns to the same widget, which unlocks the counter on
 * failure or goes on to Finish, at once or after the ancient-seeds delay. Finish sends the gems
 * and runs the purchase callback, through which the popup refreshes its booster buttons. Tabs only
 * switch which of the two filled layouts is visible.
 */
#include "screens/shop/ShopPopup.h"

#include "data/INativeInAppSystem.h"
#include "game/DIGameProjectInstaller.h"
#include "game/GameController.h"
#include "game/model/GameStaticModel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "server/account/UserModel.h"
#include "server/account/view/UserController.h"
#include "server/calls/StoreCalls.h"
#include "services/store/IInAppSystem.h"
#include "screens/dialogs/WaitPopup.h"
#include "screens/shop/ShopDialogs.h"

namespace quorvanta {

namespace {


}  // namespace

// ---- ShopWidget ----

void ShopWidget::Deserialize(platform::SceneFields& fields) {
    BasicButton::Deserialize(fields);
    fields.Ref("title", title);
    fields.Ref("amountLabel", amountLabel);
    fields.Ref("ancientSeedsLabel", ancientSeedsLabel);
    fields.Ref("featuredFrame", featuredFrame);
    fields.Ref("featuredLabel", featuredLabel);
    fields.Ref("priceLabel", priceLabel);
}

void ShopWidget::Inject(kernel::DiContainer& container) {
    BasicButton::Inject(container);
    // TryResolve leaves a field null when the container has no such service, so the code below
    // tests these before it uses them.
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
    _inAppSystem = container.TryResolve<services::IInAppSystem>();
    _nativeInAppSystem = container.TryResolve<corebase::INativeInAppSystem>();
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    // The provider and the two controllers are taken as bare pointers, so the widget does not
    // share in their ownership.
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) _menuProvider = provider.get();
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    if (auto u = container.TryResolve<server::UserController>()) _userController = u.get();
}

void ShopWidget::Start() {
    BasicButton::Start();
    SetSuccessCallback([this] { OnButtonClick(); });
}

// Only the second resource of a pack is looked at. The result 0 stands for a pack without seeds,
// and both Show and OnInAppPurchaseFinished branch on it.
int ShopWidget::AncientSeeds() const {
    return inAppStaticModel && inAppStaticModel->resource2 == kAncientSeeds ? inAppStaticModel->amount2 : 0;
}

void ShopWidget::Show() {
    gameObject()->SetActive(true);
    // The pack has to be set before Show; without one the object is activated but its texts stay
    // as they were.
    if (!inAppStaticModel) return;
    auto& texts = platform::LocalizationService::Get();
    const auto& pack = *inAppStaticModel;
    if (auto* l = title.Get()) l->SetText(shop::ResourceName(pack.resource1));
    if (auto* l = amountLabel.Get()) l->SetText(shop::Count(pack.amount1));
    // One string drives the whole badge: it is the colour name of the frame, the text key of the
    // label and, with "_TEXT" added, the colour name of the label.
    if (pack.featured.empty()) {
        shop::SetActive(featuredFrame.Get(), false);
    } else {
        shop::SetActive(featuredFrame.Get(), true);
        if (auto* f = featuredFrame.Get(); f && _colorLibrary) f->SetColor(_colorLibrary->GetAssociatedColor(pack.featured));
        if (auto* l = featuredLabel.Get()) {
            l->SetText(texts.GetText(pack.featured, "UI"));
            if (_colorLibrary) l->SetColor(_colorLibrary->GetAssociatedColor(pack.featured + "_TEXT"));
        }
    }
    const int seeds = AncientSeeds();
    shop::SetActive(ancientSeedsLabel.Get(), seeds > 0);
    if (auto* l = ancientSeedsLabel.Get(); l && seeds > 0)
        l->SetText(texts.GetFormattedText("UI_SHOP_WIDGET_ANCIENT_SEEDS", "UI", shop::Count(seeds)));
    shop::SetSpriteByName(icon.Get(), pack.icon, _assetProvider.get());
    SetPrice();
}

// The store is asked again on each call, so calling this once the catalogue has loaded replaces a
// pseudo-price shown earlier.
void ShopWidget::SetPrice() {
    auto* out = priceLabel.Get();
    if (!out || !inAppStaticModel) return;
    const shop::StorePrice price = shop::LookUpPrice(_nativeInAppSystem.get(), inAppStaticModel->sku);
    out->SetText(shop::PriceText(price, inAppStaticModel->pseudoprice,
                                   platform::LocalizationService::Get().GetText("UI_SHOP_FREE", "UI")));
}

// Dropping the pack and the callback also settles what a late store answer does: a success then
// finds 0 seeds, goes straight to Finish and calls nothing back.
void ShopWidget::Hide() {
    CancelDelayed();
    inAppStaticModel.reset();
    _onPurchase = nullptr;
    gameObject()->SetActive(false);
}

void ShopWidget::OnDisable() {
    CancelDelayed();
    BasicButton::OnDisable();
}

void ShopWidget::OnButtonClick() {
    if (!inAppStaticModel || !_inAppSystem) return;
    // The dialog and the lock come before Purchase because its answer undoes both. If the store
    // answered within the call, the reverse order would leave them in place afterwards.
    WaitPopup::ShowPurchaseWait(_menuProvider.Get());
    shop::LockGems(_menuProvider.Get());
    // The answer may come after the widget is destroyed; the Ref then yields null, where a
    // captured this would dangle.
    platform::Ref<ShopWidget> self = this;
    _inAppSystem->Purchase(inAppStaticModel, kContext,
                           services::OnPurchaseEnds([self](std::shared_ptr<server::CallInApp> call) {
                               if (auto* widget = self.Get(); widget && call) widget->OnInAppPurchaseFinished(*call);
                           }));
}

void ShopWidget::OnInAppPurchaseFinished(const server::CallInApp& call) {
    presentation::MenuProvider* provider = _menuProvider.Get();
    WaitPopup::HideWait(provider);
    if (call.result != 1) {
        // Cancelled, refused, the store unavailable or the server not reached: the counter shows the gems again.
        shop::UnlockGems(provider);
        // Only result 2 brings up the message dialog; the other failures end without one.
        if (call.result == 2) shop::ShowLabelPopup(provider, "ME_ERROR_INAPP_PURCHASE_DESC");
        return;
    }
    const int seeds = AncientSeeds();
    if (seeds <= 0) {
        Finish();
        return;
    }
    // The user's amount is taken to include the new seeds already, so the amount before the
    // purchase is found by subtraction: 120 now with 20 bought passes 20 and 100. Without a user
    // controller the total equals the bought seeds and the second value is 0.
    const int total = _userController.Get() ? _userController->GetResourceAmount(kAncientSeeds) : seeds;
    if (_gameController) _gameController->ShowArcaneLoading(seeds, total - seeds);
    // The widget holds a single handle, so an earlier delayed step is stopped first; overwriting
    // its handle would leave it running with no way to cancel it.
    CancelDelayed();
    _delayed = StartRoutine(FinishAfterSeeds());
}

platform::Routine ShopWidget::FinishAfterSeeds() {
    co_await platform::WaitSeconds(kAncientSeedsDelay);
    // The handle is cleared before Finish because the purchase callback runs arbitrary code. If
    // that hid the widget, CancelDelayed would otherwise take this step as still waiting and
    // unlock the counter while the gems are in flight.
    _delayed.Reset();
    Finish();
}

void ShopWidget::CancelDelayed() {
    // The unlock below belongs to a cancelled wait only. Without this test, hiding an idle widget
    // would release a counter that another purchase has locked. It also makes a second call, as
    // from Hide and then OnDisable, do nothing.
    if (!_delayed.IsRunning()) return;
    StopRoutine(_delayed);
    // The flying gems will not come to unlock the counter.
    shop::UnlockGems(_menuProvider.Get());
}

void ShopWidget::Finish() {
    ShowFlyingGems();
    if (_onPurchase) _onPurchase();
}

void ShopWidget::ShowFlyingGems() {
    // Once the gems are under way the unlock is left to their arrival; when none could be sent,
    // nothing else would do it.
    if (!shop::SendFlyingWidget("FlyingGemsWidget", gameObject(), _menuProvider.Get())) shop::UnlockGems(_menuProvider.Get());
}

// ---- ShopTabButton ----

void ShopTabButton::Deserialize(platform::SceneFields& fields) {
    RadioButton::Deserialize(fields);
    fields.Ref("frame", frame);
    fields.Ref("buttonTween", buttonTween);
}

void ShopTabButton::Inject(kernel::DiContainer& container) {
    RadioButton::Inject(container);
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
}

void ShopTabButton::SetButtonColor(const platform::Color& color) {
    if (auto* f = frame.Get()) f->SetColor(color);
    if (auto* tween = buttonTween.Get()) {
        // The tween keeps an original colour of its own, so it gets the new one too; otherwise it
        // could bring back the colour of the previous state.
        tween->SetOriginalColor(color);
        if (auto* tweenFrame = tween->frame.Get()) tweenFrame->gameObject()->transform.localScale = {1, 1, 1};
    }
}

// The sequence holds one callback and no duration, so the colour changes in one step. The callback
// holds a Ref because the tween can outlive the button, and it reads the shared colours when it
// runs, not when it is built.
platform::Tween ShopTabButton::ColorTween(bool selected) {
    platform::Ref<ShopTabButton> self = this;
    platform::Sequence sequence = platform::Tweens::MakeSequence();
    sequence.AppendCallback([self, selected] {
        if (auto* me = self.Get()) me->SetButtonColor(selected ? _selected : _deselected);
    });
    // The sequence waits until the radio button plays it, and it survives its own end so that
    // later selections can play it again.
    sequence.Pause();
    sequence.SetAutoKill(false);
    return sequence;
}

void ShopTabButton::Show() {
    gameObject()->SetActive(true);
    // The two colours are static and shared by the tab buttons, so the first one shown with a
    // colour library reads them for the rest. Without a library the flag stays false and a later
    // Show tries again. ResetSharedColors clears only the flag, which makes the next Show read
    // them anew.
    if (!_colorsRead && _colorLibrary) {
        _colorsRead = true;
        _selected = _colorLibrary->GetAssociatedColor("shopTabSelected");
        _deselected = _colorLibrary->GetAssociatedColor("shopTabDeselected");
    }
    SetSelectedTween(ColorTween(true));
    SetDeselectedTween(ColorTween(false));
}

void ShopTabButton::Hide() { gameObject()->SetActive(false); }

// ---- ShopPopup ----

void ShopPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.RefList("shopWidgets", shopWidgets);
    fields.RefList("boosterShopWidgets", boosterShopWidgets);
    fields.Ref("requiresOnlineLabel", requiresOnlineLabel);
    fields.Object("shopWidgetsLayoutObject", [this](platform::GameObject* o) { shopWidgetsLayoutObject = o; });
    fields.Object("boosterShopWidgetsLayoutObject", [this](platform::GameObject* o) { boosterShopWidgetsLayoutObject = o; });
    fields.RefList("tabButtons", tabButtons);
    fields.Object("boltDescriptionWidget", [this](platform::GameObject* o) { boltDescriptionWidget = o; });
    fields.Ref("boltDescriptionLabel", boltDescriptionLabel);
    fields.Object("ancientSeedsDescriptionWidget", [this](platform::GameObject* o) { ancientSeedsDescriptionWidget = o; });
    fields.Ref("ancientSeedsDescriptionLabel", ancientSeedsDescriptionLabel);
}

void ShopPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    _staticModel = container.TryResolve<GameStaticModel>();
    _userModel = container.TryResolve<server::UserModel>(DIGameProjectInstaller::kLocalPlayer);
}

void ShopPopup::OnInAnimationStart() {
    // A missing user model counts as online. The early return leaves the widgets unfilled; the
    // layouts hidden here come back through OnTabButtonClick at the next online opening.
    if (_userModel && _userModel->isOffline) {
        shop::SetActive(requiresOnlineLabel.Get(), true);
        shop::SetActive(shopWidgetsLayoutObject.Get(), false);
        shop::SetActive(boosterShopWidgetsLayoutObject.Get(), false);
        return;
    }
    shop::SetActive(requiresOnlineLabel.Get(), false);
    if (!_staticModel) return;
    size_t next = 0;
    // The counter advances only for packs that are shown, so skipped ones leave no gap. With 6
    // widgets and 5 packs, one of them in another category, widgets 0 to 3 are filled and 4 and 5
    // are hidden below. Packs beyond the last widget are not shown.
    for (const auto& [id, pack] : _staticModel->inApps) {
        if (!pack || pack->category_id != 0) continue;
        if (next >= shopWidgets.size()) break;
        if (auto* widget = shopWidgets[next++].Get()) {
            widget->SetInAppStaticModel(pack);
            widget->SetPurchaseCallback([this] { OnShopWidgetPurchase(); });
            widget->Show();
        }
    }
    for (size_t i = next; i < shopWidgets.size(); ++i)
        if (auto* widget = shopWidgets[i].Get()) widget->Hide();
    next = 0;
    for (const auto& [id, booster] : _staticModel->boosters) {
        if (!booster || booster->event_only) continue;
        if (next >= boosterShopWidgets.size()) break;
        if (auto* widget = boosterShopWidgets[next++].Get()) {
            widget->SetPurchaseCallback([this] { OnShopWidgetPurchase(); });
            widget->SetBoosterStaticModel(booster);
            widget->Show();
        }
    }
    // Kept so that a later purchase refreshes only the widgets that hold a booster from this
    // opening.
    _boosterWidgetsUsed = static_cast<int>(next);
    for (size_t i = next; i < boosterShopWidgets.size(); ++i)
        if (auto* widget = boosterShopWidgets[i].Get()) widget->Hide();
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        auto* tab = tabButtons[i].Get();
        if (!tab) continue;
        // The index must be set before the tab is selected, since OnTabButtonClick reads it to
        // choose the layout. Show likewise precedes Deselect because it installs the tweens.
        tab->SetIndex(static_cast<int>(i));
        tab->SetRadioButtonCallback([this](presentation::RadioButton* b) { OnTabButtonClick(b); });
        tab->Show();
        if (i > 0) tab->Deselect();
    }
    // Forgetting the tab of the last opening matters: were the first tab still recorded, the call
    // below would return early and leave the layouts as they were.
    _selected = nullptr;
    if (!tabButtons.empty()) OnTabButtonClick(tabButtons[0].Get());
}

void ShopPopup::OnTabButtonClick(presentation::RadioButton* button) {
    auto* tab = dynamic_cast<ShopTabButton*>(button);
    // The cast turns an empty tab slot into null as well, so both that and a tap on the current
    // tab end here.
    if (!tab || tab == _selected.Get()) return;
    if (auto* old = _selected.Get()) old->Deselect();
    _selected = tab;
    tab->Select();
    // Index 0 is the packs tab; any other index shows the boosters.
    const bool packs = tab->index == 0;
    shop::SetActive(shopWidgetsLayoutObject.Get(), packs);
    shop::SetActive(ancientSeedsDescriptionWidget.Get(), packs);
    shop::SetActive(boosterShopWidgetsLayoutObject.Get(), !packs);
    shop::SetActive(boltDescriptionWidget.Get(), !packs);
    if (!_staticModel) return;
    if (auto* l = boltDescriptionLabel.Get()) l->SetText(shop::BoltDescription(*_staticModel));
    if (auto* l = ancientSeedsDescriptionLabel.Get()) {
        auto config = _staticModel->GetGameConfig();
        // The bonus is stored as a fraction, so 0.02 is shown as 2. Without a config the text says
        // 0.
        const double percent = config ? static_cast<double>(config->ancient_seed_bonus) * 100 : 0;
        l->SetText(platform::LocalizationService::Get().GetFormattedText("UI_PRESTIGE_POPUP_ANCIENT_SEEDS_INFO", "UI",
                                                                          shop::Count(percent)));
    }
}

// Pack and booster widgets both report here, as either purchase can change what the booster
// buttons have to show.
void ShopPopup::OnShopWidgetPurchase() {
    for (int i = 0; i < _boosterWidgetsUsed && i < static_cast<int>(boosterShopWidgets.size()); ++i)
        if (auto* widget = boosterShopWidgets[static_cast<size_t>(i)].Get()) widget->RefreshButton();
}

}  // namespace quorvanta
