#pragma once
// The crop popup ("CropPopup"): the kitchens of one farm, one widget per
// kitchen slot. An empty slot offers a level-0 kitchen, a built one its next
// level; buying spends money at once, rebuilds the kitchen in the world,
// recomputes the farm's plant capacity and, for a new kitchen, places its
// workers. A bar shows how full the farm's plant storage is. Opened by the
// HUD's kitchen button and by a tap on a kitchen in the world.
//
// A kitchen at level L costs crop_prices[L + 1][kitchens already at L + 1],
// less the farm's building discount. The purchase recomputes that price from
// the farm (it never trusts the widget's) and checks the money against it;
// after a purchase every widget prices itself again.
#include <functional>
#include <memory>
#include <vector>

#include "game/screens/FarmPopups.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/ui/Graphic.h"
#include "presentation/MenuProvider.h"
#include "presentation/kit/QuorvantaBasicPopup.h"
#include "screens/TabButton.h"
#include "screens/production/BuyButtons.h"
#include "screens/production/CapacityBar.h"
#include "screens/production/HoldToRepeat.h"

namespace quorvanta {

class CharacterSystem;
class FarmModel;
class FarmSystem;
class GameController;
class MapSystem;

class CropWidget : public platform::Component, public kernel::IInjectable {
public:
    using eButtonState = eBuyButtonState;
    using ClickCallback = std::function<void(CropWidget&)>;

    platform::Ref<platform::Image> icon;
    platform::Ref<platform::GameObject> builtContainer;
    platform::Ref<platform::Label> nameLabel, capacityLabel, nextLevelCapacityLabel, levelLabel;
    BuyButtons buttons;
    int index = 0;
    FarmModel* farmModel = nullptr;
    double price = 0;
    int cropLevel = -1;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    GameController* _gameController = nullptr;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    void SetFarmModel(FarmModel* farm) { farmModel = farm; }
    void SetIndex(int slot) { index = slot; }
    void SetClickCallback(ClickCallback callback) { _clickCallback = std::move(callback); }
    void Show();
    void Hide();
    void Refresh();
    void RefreshPrice();
    void RefreshButton();
    void ShowUpgradeFx();
    void Upgrade();
    HoldToRepeat& hold() { return _hold; }
    eButtonState buttonState() const { return _buttonState; }
    static void ResetSharedColors();

    // The discounted price of bringing a kitchen at `level` (-1: empty) one level up.
    static double PriceOf(const FarmModel& farm, int level);

private:
    ClickCallback _clickCallback;
    eButtonState _buttonState = eButtonState::NONE;
    int _cropMaxLevel = 0;
    HoldToRepeat _hold;
};

class CropPopup : public presentation::QuorvantaBasicPopup, public ICropPopup {
public:
    static constexpr const char* kTutorialArrowMenu = "UITutorialArrowWidget";

    platform::Ref<platform::Label> maxCapacityLabel;
    platform::Ref<CapacityBar> utilizationBar;
    std::vector<platform::Ref<CropWidget>> cropWidgets;
    std::vector<platform::Ref<TabButton>> farmTabs;
    FarmModel* farmModel = nullptr;
    GameController* _gameController = nullptr;
    CharacterSystem* _characterSystem = nullptr;
    FarmSystem* _farmSystem = nullptr;
    MapSystem* _mapSystem = nullptr;
    platform::Ref<presentation::MenuProvider> _menuProvider;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Update() override;
    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;

    void SetFarmModel(FarmModel& farm) override { farmModel = &farm; }
    void SetModel(const std::any& model) override;
    void Show() override { QuorvantaBasicPopup::Show(); }
    void ShowTutorialArrow() { _showTutorialArrow = true; }
    void HideTutorialArrow() { _showTutorialArrow = false; }
    bool showTutorialArrow() const { return _showTutorialArrow; }

    void Refresh();
    void RefreshMaxCapacity();
    void RefreshUtilizationBar();
    void OnCropWidgetClick(CropWidget& widget);
    void OnTabButtonClick(TabButton& tab);

private:
    void HideTutorialArrowMenu();
    bool _showTutorialArrow = false;
};

}  // namespace quorvanta
