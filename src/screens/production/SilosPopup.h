#pragma once
// The silos popup ("SilosPopup"): how long the farms keep earning while the
// game is closed (every silo stores a span of away time), the silos owned and
// the slots still free, a button that builds the next silo for money, and the
// pro licence, a premium research bought with real money that raises the
// highest number of silos. Opened by a tap on a silo in the world.
//
// The next silo costs silo_prices[silos owned] (the last entry repeating);
// the build recomputes that price and checks the money against it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/model/GameStaticModel.h"
#include "game/screens/FarmPopups.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "presentation/MenuProvider.h"
#include "presentation/kit/QuorvantaBasicPopup.h"
#include "screens/production/BuyButtons.h"
#include "services/store/IInAppSystem.h"
#include "data/INativeInAppSystem.h"

namespace quorvanta {

class GameController;
class MapSystem;
class ResearchModel;

class SilosPopup : public presentation::QuorvantaBasicPopup, public ISilosPopup {
public:
    enum class eButtonState { NONE = 0, COMPLETED = 1, REQUIRES_PRO_LICENSE = 2, ENABLED = 3, DISABLED = 4 };
    static constexpr const char* kProLicenseId = "PRO_LICENSE";

    std::vector<platform::Ref<platform::Image>> siloCapacityIcons;
    platform::Ref<platform::Label> maxAwayTimeLabel;
    platform::Ref<platform::Slider> maxAwayTimeBar;
    platform::Ref<platform::Label> siloDescriptionLabel;
    BuyButtons buildButtons;  // buildSiloButton, disabledBuildSiloButton, buildCompletedIcon
    platform::Ref<platform::GameObject> requiresProLicenseTitle;
    platform::Ref<platform::Image> licenseFrame, licenseIcon, licenseCheckIcon;
    platform::Ref<platform::Label> licenseNameLabel, licenseDescriptionLabel;
    platform::Ref<platform::GameObject> proLicenseWidget;
    platform::Ref<presentation::BasicButton> buyLicenseButton;
    platform::Ref<platform::Label> proLicenseDescriptionLabel;
    GameController* _gameController = nullptr;
    std::shared_ptr<GameStaticModel> _gameStaticModel;
    MapSystem* _mapSystem = nullptr;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    std::shared_ptr<corebase::INativeInAppSystem> _nativeInAppSystem;
    std::shared_ptr<services::IInAppSystem> _inAppSystem;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Update() override { RefreshButton(); }
    void OnInAnimationStart() override;
    void Show() override { QuorvantaBasicPopup::Show(); }

    int GetMaxSilos() const;
    void RefreshLicense();
    void RefreshSilosUI();
    void SetLicensePrice();
    void RefreshButton();
    void OnBuildSiloButtonClick();
    void OnBuyLicenseButtonClick();
    void ShowWaitPopup();
    void HideWaitPopup();

    eButtonState buttonState() const { return _buttonState; }
    double buildSiloPrice() const { return _buildSiloPrice; }
    static void ResetSharedLook();

private:
    bool HasProLicense() const;
    int SilosOwned() const;
    double NextSiloPrice() const;

    double _buildSiloPrice = 0;
    ResearchModel* _researchModel = nullptr;
    std::shared_ptr<corebase::InAppStaticModel> _inappModel;
    eButtonState _buttonState = eButtonState::NONE;
};

}  // namespace quorvanta
