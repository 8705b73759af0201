#pragma once
// A radio button that stands for one farm: its frame takes the farm type's
// colour (the colour library's "tab" + index, shared by the tabs of one
// engine and read once), its icon the farm's icon + "_flat", its label the farm type's name.
#include <memory>
#include <vector>

#include "game/model/FarmModel.h"
#include "game/model/GameStaticModel.h"
#include "kernel/extensions/ColorLibrary.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/QuorvantaButtonTween.h"
#include "presentation/kit/RadioButton.h"

namespace quorvanta {

class TabButton : public presentation::RadioButton {
public:
    platform::Ref<platform::Image> frame;
    platform::Ref<presentation::QuorvantaButtonTween> buttonTween;
    FarmModel* farmModel = nullptr;
    std::shared_ptr<GameStaticModel> _gameStaticModel;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    void SetFarmModel(FarmModel* farm) { farmModel = farm; }
    void Show();
    void Hide();

    // The colours of the farm types, filled by the first tab shown in the
    // current engine (none without one).
    static const std::vector<platform::Color>& frameColors();
};

}  // namespace quorvanta
