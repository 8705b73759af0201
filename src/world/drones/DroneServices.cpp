/*
 * Passes the drones' requests on to the account, video, analytics, screen and call services. Each
 * request tests the collaborator it needs first, so with one absent it answers offline or
 * unavailable, does nothing or, for the gem prize, reports failure. The pointers come from Inject
 * or from the caller and are not owned.
 */
#include "world/drones/DroneServices.h"

#include "game/DIGameProjectInstaller.h"
#include "game/calls/GameCalls.h"
#include "game/screens/IGameScreens.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/di/DiContainer.h"
#include "server/account/UserModel.h"
#include "services/VideoAdSystem.h"

namespace quorvanta {

void DroneServices::Inject(kernel::DiContainer& container) {
    c_.account = container.TryResolve<server::UserModel>(DIGameProjectInstaller::kLocalPlayer).get();
    c_.videoAdSystem = container.TryResolve<services::VideoAdSystem>().get();
    c_.analytics = container.TryResolve<kernel::IAnalyticsProvider>().get();
    c_.screens = container.Resolve<IGameScreens>().get();
    // Kept for later calls, so the container must outlive this object's use of it.
    c_.container = &container;
}

bool DroneServices::IsOffline() const {
    return !c_.account || c_.account->isOffline;
}

bool DroneServices::IsVideoAvailable() const {
    return c_.videoAdSystem && c_.videoAdSystem->IsVideoAvailable();
}

void DroneServices::ReportGoldBirdFail() {
    if (!c_.analytics) return;
    kernel::VideoAdEvent record(kernel::VideoAdEvent::VIDEO_AD_EVENT_ACTION::GoldBirdFail);
    c_.analytics->SendEvent(&record);
}

void DroneServices::ShowBirdGiftWidget(double money) {
    IMainMenu* menu = c_.screens ? c_.screens->GetMainMenu() : nullptr;
    IBirdGiftWidget* widget = menu ? menu->GetBirdGiftWidget() : nullptr;
    if (!widget) return;
    widget->money = money;
    widget->Show();
}

void DroneServices::ShowBirdVideoPopup(eGift gift, double amount) {
    IBirdVideoPopup* popup = c_.screens ? c_.screens->GetBirdVideoPopup() : nullptr;
    if (!popup) return;
    popup->SetGift(gift == eGift::GEMS ? IBirdVideoPopup::eGift::GEMS : IBirdVideoPopup::eGift::GOLD, amount);
    popup->Show();
}

void DroneServices::CallDroneKill(std::function<void(int prizeGems)> onOk, std::function<void()> onFail) {
    if (!c_.container) {
        if (onFail) onFail();
        return;
    }
    // The qualified name is needed because inside this method the plain name means the method
    // itself, not the call class.
    auto call = c_.container->Instantiate<quorvanta::CallDroneKill>();
    call->Call(
        [onOk = std::move(onOk)](server::CallBase& done) {
            // The cast holds only while done is the call object created above.
            if (onOk) onOk(static_cast<quorvanta::CallDroneKill&>(done).prizeGems);
        },
        [onFail = std::move(onFail)](server::CallBase&) {
            if (onFail) onFail();
        });
}

}  // namespace quorvanta
