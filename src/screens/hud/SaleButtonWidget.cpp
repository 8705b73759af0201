/*
 * Runs a sale button from the moment it is given a sale until that sale ends. Show looks up the
 * sale's static info and starts the countdown, which in turn calls Hide when time is up. Hide
 * releases the sale, so SetSaleDynamicModel has to be called before each new Show.
 */
#include "screens/hud/SaleButtonWidget.h"

#include "screens/shop/SalePopup.h"

#include "game/model/GameStaticModel.h"
#include "kernel/extensions/IntExtensions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "presentation/MenuProvider.h"

namespace quorvanta {

void SaleButtonWidget::Deserialize(platform::SceneFields& fields) {
    BasicButton::Deserialize(fields);
    fields.Ref("timeLeftLabel", timeLeftLabel);
    fields.Ref("fx", fx);
}

void SaleButtonWidget::Inject(kernel::DiContainer& container) {
    BasicButton::Inject(container);
    _serverTime = container.TryResolve<kernel::ITimeProvider>();
    _gameStaticModel = container.TryResolve<GameStaticModel>();
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) screens_.SetProvider(provider.get());
}

void SaleButtonWidget::Start() {
    BasicButton::Start();
    SetSuccessCallback([this] { OnButtonClick(); });
}

std::string SaleButtonWidget::TimeLeftText(int seconds) { return SalePopup::TimeLeftText(seconds); }

void SaleButtonWidget::Show() {
    gameObject()->SetActive(true);
    saleInfo_ = saleDynamicModel && _gameStaticModel ? _gameStaticModel->GetSaleInfo(saleDynamicModel->id) : nullptr;
    if (auto* i = icon.Get(); i && saleInfo_) i->SetSprite("icon_offer_" + std::to_string(saleInfo_->popup_color));
    // Under an inactive parent neither the effect nor the countdown starts; a later Show is needed
    // to start them.
    if (!gameObject()->activeInHierarchy()) return;
    if (auto* effect = fx.Get()) effect->Play();
    RefreshTimeLeft();
}

void SaleButtonWidget::Hide() {
    StopRefreshTimeLeft();
    saleDynamicModel.reset();
    saleInfo_.reset();
    gameObject()->SetActive(false);
}

void SaleButtonWidget::RefreshTimeLeft() {
    // Ends the previous countdown first, so repeated calls never leave two running.
    StopRefreshTimeLeft();
    countdown_ = StartRoutine(CountDown());
}

void SaleButtonWidget::StopRefreshTimeLeft() { StopRoutine(countdown_); }

platform::Routine SaleButtonWidget::CountDown() {
    while (saleDynamicModel) {
        const int now = _serverTime ? _serverTime->Time() : 0;
        const int left = saleDynamicModel->end_time - now;
        if (auto* l = timeLeftLabel.Get()) l->SetText(TimeLeftText(left));
        co_await platform::WaitSeconds(SalePopup::kRefreshSeconds);
        // Uses the value from before the wait, so the final text stays up for one tick before the
        // button goes.
        if (left <= 0) {
            // Over: the button goes on its next tick.
            Hide();
            co_return;
        }
    }
}

void SaleButtonWidget::OnButtonClick() {
    if (!saleDynamicModel) return;
    // The copy shares ownership, so the popup's callback keeps its sale even if Hide resets the
    // member.
    auto sale = saleDynamicModel;
    screens_.Open<presentation::BasicMenu>(
        kSalePopup, [sale](presentation::BasicMenu& popup) { popup.SetModel(sale); }, "for the sale " + sale->id);
}

}  // namespace quorvanta
