#pragma once
// The next farm ("BuyFarmPopup", from the laboratory of the farm slot whose
// index equals the number of farms): its colour, icon, name, price and the
// infinity seeds it brings. The price is a threshold: from it on the build
// button opens the farm, which works as a prestige (the seeds a prestige
// gives now plus the farm's own) and sets the money back; nothing is
// subtracted. The build rechecks the money.
#include <memory>
#include <vector>

#include "game/screens/FarmPopups.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/ui/Graphic.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/BasicButton.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace quorvanta {

class GameController;
class GameStaticModel;
struct FarmStaticModel;

class BuyFarmPopup : public presentation::QuorvantaBasicPopup, public IBuyFarmPopup {
public:
    using IBuyFarmPopup::kMenuName;
    enum class eButtonState { NONE = 0, ENABLED = 1, DISABLED = 2 };

    platform::Ref<platform::Image> topFrame, icon;
    platform::Ref<platform::Label> farmNameLabel, farmPriceLabel, seedsLabel;
    // The price goes on each button's label.
    platform::Ref<presentation::BasicButton> buildButton, disabledBuildButton;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void SetFarmTypeIndex(int typeIndex) { _farmTypeIndex = typeIndex; }
    void Show() override;
    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;
    void Update() override;

    void OnBuildButtonClick();
    eButtonState buttonState() const { return _buttonState; }

private:
    void SetState(eButtonState state);
    double Money() const;

    GameController* _gameController = nullptr;
    std::shared_ptr<GameStaticModel> _gameStaticModel;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;

    std::shared_ptr<FarmStaticModel> _farmStaticModel;
    eButtonState _buttonState = eButtonState::NONE;
    double _price = 0;
    std::vector<platform::Color> _topFrameColors;
};

}  // namespace quorvanta
