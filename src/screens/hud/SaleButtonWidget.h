#pragma once
// A HUD button for one running sale: the sale's offer icon, a countdown to
// its end (hidden again once the sale is over) and a click that gives the
// sale to the sale popup ("SalePopup") and shows it. The HUD decides which
// sales get a button. The countdown ticks every 0.2 s; once the sale is over
// the button hides on the next tick.
#include <memory>

#include "data/SaleRecords.h"
#include "kernel/ITimeProvider.h"
#include "platform/core/Routine.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Graphic.h"
#include "presentation/kit/BasicButton.h"
#include "screens/kit/ScreenOpener.h"

namespace quorvanta {

class GameStaticModel;
struct SaleInfoStaticModel;

class SaleButtonWidget : public presentation::BasicButton {
public:
    static constexpr const char* kSalePopup = "SalePopup";

    platform::Ref<platform::Label> timeLeftLabel;
    platform::Ref<platform::ParticleSystem> fx;
    std::shared_ptr<corebase::SaleDynamicModel> saleDynamicModel;
    std::shared_ptr<kernel::ITimeProvider> _serverTime;
    std::shared_ptr<GameStaticModel> _gameStaticModel;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Start() override;

    void SetSaleDynamicModel(std::shared_ptr<corebase::SaleDynamicModel> sale) { saleDynamicModel = std::move(sale); }
    void Show();
    void Hide();
    void RefreshTimeLeft();
    void StopRefreshTimeLeft();
    void OnButtonClick();
    // The countdown's text for the seconds left (as the sale popup's).
    static std::string TimeLeftText(int seconds);

private:
    platform::Routine CountDown();
    platform::RoutineHandle countdown_;
    std::shared_ptr<SaleInfoStaticModel> saleInfo_;
    ScreenOpener screens_;
};

}  // namespace quorvanta
