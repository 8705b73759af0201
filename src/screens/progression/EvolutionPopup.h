#pragma once
// A farm's chain of fruits ("EvolutionPopup"): one page per fruit, revealed
// as soon as the money reaches its discover price (nothing is paid) and
// evolved to once the money reaches its evolve price (a threshold, not a
// charge: the farm starts again from its first research levels). It opens on
// the highest fruit the money reaches, so an evolution may skip fruits.
// Opened from a HUD farm tab (the farm as its model), from the farm's
// production line on the map (the farm set directly) or from a tutorial.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "game/screens/FarmPopups.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Graphic.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/BasicButton.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace quorvanta {

class FarmSystem;
class GameController;
class TabButton;

class EvolutionPopup : public presentation::QuorvantaBasicPopup, public IEvolutionPopup {
public:
    using IEvolutionPopup::kMenuName;
    static constexpr const char* kDiscoverSound = "ui_evolution_discover";

    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Label> evolutionNumber, nameLabel;
    platform::Ref<platform::GameObject> compareValuesObject;
    platform::Ref<platform::Label> singleValueLabel, currentValueLabel, nextValueLabel, descriptionLabel;
    platform::Ref<platform::Image> texture;
    platform::Ref<platform::Label> textureName;
    std::vector<platform::Ref<platform::Image>> pageIcons;
    platform::Ref<platform::GameObject> paginationLayout;
    platform::Ref<platform::Label> bottomTitle;
    // The price goes on each button's label.
    platform::Ref<presentation::BasicButton> evolveButton;
    platform::Ref<platform::Label> evolveButtonTitle;
    platform::Ref<presentation::BasicButton> disabledEvolveButton;
    platform::Ref<platform::Label> disabledEvolveButtonTitle;
    platform::Ref<platform::GameObject> checkImage;
    platform::Ref<platform::Label> valueLabel;
    platform::Ref<platform::ParticleSystem> discoverFx;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    void SetModel(const std::any& model) override;
    std::any GetModel() override { return farmModel; }
    void SetFarmModel(FarmModel* farm) { farmModel = farm; }
    void Show() override;
    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;
    void Update() override;

    void OnLeftArrowClick();
    void OnRightArrowClick();
    void OnEvolveButtonClick();
    void OnTabButtonClick(TabButton* tab);

    // The fruit the screen opens on for that money (index 1 while a tutorial runs).
    static int ChooseFruit(const FarmModel& farm, double money, bool tutorialRunning);
    int currentShownIndex() const { return _currentShownIndex; }

private:
    void ChooseAndShow();
    void ShowFruit(int index);
    double Money() const;
    std::string FruitKey(int index) const;

    GameController* _gameController = nullptr;
    FarmSystem* _farmSystem = nullptr;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;

    int _currentShownIndex = 0;
    double _discoverPrice = 0, _evolvePrice = 0;
    bool _isDiscovered = false, _isButtonEnabled = false;
    std::string _textureMaterial;
    bool _materialKept = false;
};

}  // namespace quorvanta
