/*
 * Fills one shop entry from a booster model and turns a tap into a gem purchase. The model and the
 * callback are set first, then Show finds the matching in-game offer and keeps it in _inGame, on
 * which the price, the button choice and the purchase all rest. OnButtonClick hands that offer to
 * the in-game system, whose reply comes back through OnInGamePurchaseFinished. Hide drops the
 * model, the offer and the callback, so they have to be set again before the next Show.
 */
#include "screens/shop/BoosterShopWidget.h"

#include "game/model/GameStaticModel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "server/account/view/UserController.h"
#include "server/calls/StoreCalls.h"
#include "services/store/InGameSystem.h"
#include "screens/hud/MainMenu.h"
#include "screens/shop/ShopDialogs.h"

namespace quorvanta {

void BoosterShopWidget::Deserialize(platform::SceneFields& fields) {
    BasicButton::Deserialize(fields);
    fields.Ref("title", title);
    fields.Ref("durationLabel", durationLabel);
    fields.Ref("earningsLabel", earningsLabel);
    fields.Ref("descriptionLabel", descriptionLabel);
    fields.Ref("purchaseButton", purchaseButton);
    fields.Ref("disabledPurchaseButton", disabledPurchaseButton);
}

void BoosterShopWidget::Inject(kernel::DiContainer& container) {
    BasicButton::Inject(container);
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
    if (auto u = container.TryResolve<server::UserController>()) _userController = u.get();
    _staticModel = container.TryResolve<GameStaticModel>();
    _inGameSystem = container.TryResolve<services::InGameSystem>();
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) _menuProvider = provider.get();
}

void BoosterShopWidget::Start() {
    BasicButton::Start();
    // Both buttons share one handler, which checks the gems itself, so a tap on the disabled
    // button buys nothing while the price is not covered.
    if (auto* b = purchaseButton.Get()) b->SetSuccessCallback([this] { OnButtonClick(); });
    if (auto* b = disabledPurchaseButton.Get()) b->SetSuccessCallback([this] { OnButtonClick(); });
}

int BoosterShopWidget::Gems() const {
    auto* users = _userController.Get();
    return users ? users->GetResourceAmount(kGems) : 0;
}

void BoosterShopWidget::Show() {
    gameObject()->SetActive(true);
    if (!boosterStaticModel) return;
    const std::string id(platform::EnumName(boosterStaticModel->id));
    // An id without an offer leaves _inGame null instead of asking GetInGame for it; the price
    // then reads 0 and the disabled button shows.
    _inGame = _staticModel && _staticModel->inGames.contains(id) ? _staticModel->GetInGame(id) : nullptr;
    shop::SetBoosterTexts(*boosterStaticModel,
                          {title.Get(), durationLabel.Get(), earningsLabel.Get(), descriptionLabel.Get()});
    shop::SetSpriteByName(icon.Get(), boosterStaticModel->icon, _assetProvider.get());
    const std::string price = shop::Count(Price());
    for (auto* b : {purchaseButton.Get(), disabledPurchaseButton.Get()})
        if (b && b->label.Get()) b->label->SetText(price);
    RefreshButton();
}

void BoosterShopWidget::RefreshButton() {
    // The offer is tested first because Price() is 0 without one, and even 0 gems would cover
    // that. At a price of 50, 49 gems show the disabled button and 50 the purchase button.
    const bool affordable = _inGame && Gems() >= Price();
    if (auto* b = disabledPurchaseButton.Get()) b->gameObject()->SetActive(!affordable);
    if (auto* b = purchaseButton.Get()) b->gameObject()->SetActive(affordable);
}

void BoosterShopWidget::Hide() {
    boosterStaticModel.reset();
    _inGame.reset();
    _onPurchase = nullptr;
    gameObject()->SetActive(false);
}

void BoosterShopWidget::OnButtonClick() {
    if (!_inGame || !_inGameSystem || Gems() < Price()) return;
    // The reply may come later, so the callback holds a Ref and asks it again instead of capturing
    // this.
    platform::Ref<BoosterShopWidget> self = this;
    _inGameSystem->Purchase(_inGame, kContext,
                            services::OnInGamePurchaseEnds([self](std::shared_ptr<server::CallInGame> call) {
                                if (auto* widget = self.Get(); widget && call) widget->OnInGamePurchaseFinished(*call);
                            }));
    ShowUpgradeFx();
}

void BoosterShopWidget::ShowUpgradeFx() {
    const platform::GameObject* at = purchaseButton.Get() ? purchaseButton->gameObject() : gameObject();
    shop::PlayPooledEffect(kPurchaseFx, shop::ScreenPosition(at));
}

void BoosterShopWidget::OnInGamePurchaseFinished(const server::CallInGame& call) {
    // Only results 1 and 2 have an effect here; another value changes nothing on the widget.
    if (call.result == 1) {
        if (auto* hud = shop::Hud(_menuProvider.Get())) hud->RefreshBoosterInventoryNotificationIcon();
        shop::SendFlyingWidget("FlyingBoosterWidget", icon.Get() ? icon->gameObject() : gameObject(),
                               _menuProvider.Get());
        if (_onPurchase) _onPurchase();
    } else if (call.result == 2) {
        OnPurchaseError();
    }
}

void BoosterShopWidget::OnPurchaseError() { shop::ShowLabelPopup(_menuProvider.Get(), "ME_ERROR_INGAME_PURCHASE_DESC"); }

}  // namespace quorvanta
