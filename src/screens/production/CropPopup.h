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
#include <vector>

#include "game/screens/FarmPopups.h"
#include "platform/ui/Graphic.h"
#include "presentation/MenuProvider.h"
#include "presentation/kit/QuorvantaBasicPopup.h"
#include "screens/TabButton.h"
#include "screens/production/BuyRow.h"
#include "screens/production/CapacityBar.h"

namespace quorvanta {

class CharacterSystem;
class FarmModel;
class FarmSystem;
class GameController;
class MapSystem;

class CropWidget : public BuyRow<platform::Component, CropWidget> {
public:
    int index = 0;

    void SetIndex(int slot) { index = slot; }
    void Hide();
    void Refresh() override;
    void RefreshPrice() override;
    int cropLevel() const { return _level; }

    // The discounted price of bringing a kitchen at `level` (-1: empty) one level up.
    static double PriceOf(const FarmModel& farm, int level);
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
