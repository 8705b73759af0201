#pragma once
// The welcome-back popup ("WelcomeBackPopup"): what the farms earned while the
// player was away (already paid by the start-up task), the silos that stored
// it, and two multiplies of it: once for a rewarded video ("welcome_back",
// the earnings paid once more, shown as x2), then once for gems (the server
// charges `premium_multiply_cost`; five times the earnings more, shown as x6).
// Continue refills the silo icons one after another, then the earnings fly
// to the HUD's money counter, which was locked at the old money when the
// popup showed, and the popup closes. The back key is continue; a tap on the
// background does nothing.
//
// Each paid or claimed action runs once at a time: a second tap on the video
// multiply, the premium multiply or continue while the first runs does nothing.
#include <memory>
#include <vector>

#include "game/screens/GamePopups.h"
#include "kernel/ITimeProvider.h"
#include "kernel/di/DiContainer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Graphic.h"
#include "presentation/MenuProvider.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace services {
class VideoAdSystem;
}

namespace quorvanta {

class GameController;

class WelcomeBackPopup : public presentation::QuorvantaBasicPopup, public IWelcomeBackPopup {
public:
    using IWelcomeBackPopup::kMenuName;
    static constexpr float fillSpeed = 5;
    static constexpr const char* kPlacement = "welcome_back";
    static constexpr const char* kFreeSlotSprite = "icon_add_circle";
    static constexpr const char* kLogTag = "#WelcomeBack# ";

    // Scene references.
    platform::Ref<platform::Label> moneyEarnedLabel;
    platform::Ref<platform::GameObject> multiplyButton;
    platform::Ref<platform::GameObject> multipliedTitle;
    std::vector<platform::Ref<platform::Image>> siloMaxCapacityIcons;
    std::vector<platform::Ref<platform::Image>> siloCapacityIcons;
    platform::Ref<platform::GameObject> multiplierWidget;
    platform::Ref<platform::Label> multiplyAmountText;
    platform::Ref<platform::Label> premiumMultiplyCostText;
    platform::Ref<platform::Label> multiplyRewardLabel;
    platform::Ref<platform::GameObject> premiumMultiplyButton;
    std::vector<platform::Ref<platform::ParticleSystem>> tankParticles;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    // IWelcomeBackPopup.
    void SetOldMoney(double money) override { _oldMoney = money; }
    void SetTimeLapsed(int seconds) override { _timeLapsed = seconds; }
    void SetMoneyEarned(double money) override { _moneyEarned = money; }
    void Show() override;
    bool isVisible() const override { return BasicMenu::isVisible(); }

    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;
    void OnNativeBackButtonClick() override { OnContinueButtonClick(); }
    void OnPopupBackgroundClick() override {}

    void OnMultiplyButtonClick();
    void OnPremiumMultiplyButtonClick();
    void OnContinueButtonClick();

    // The fill of silo icon `index` after `secondsAway`: the part of that
    // silo's storage left once the silos before it are full; 0 from `silos` on.
    static float SiloFill(int index, int silos, int secondsAway, float siloDuration);

    bool firstMultiplierBought() const { return _firstMultiplierBought; }
    bool secondMultiplierBought() const { return _secondMultiplierBought; }
    bool premiumInFlight() const { return _premiumInFlight; }
    double moneyEarned() const { return _moneyEarned; }

private:
    void RefreshSilos();
    void RefreshMultiplierArea();
    void OnVideoGranted();
    platform::Routine ContinueSequence();
    void FlyEarnings();
    std::string EarnedText(const char* key, double amount) const;
    int SiloCount() const;

    GameController* _gameController = nullptr;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    services::VideoAdSystem* _videoAdSystem = nullptr;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    std::shared_ptr<kernel::ITimeProvider> _serverTime;
    kernel::DiContainer* _container = nullptr;

    int _videoStartTimestamp = 0;
    int _timeLapsed = 0;
    double _moneyEarned = 0;
    bool _firstMultiplierBought = false;
    bool _secondMultiplierBought = false;
    double _oldMoney = 0;
    bool _videoInFlight = false, _premiumInFlight = false, _continuing = false, _flown = false;
};

}  // namespace quorvanta
