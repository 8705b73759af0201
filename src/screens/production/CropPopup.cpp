/*
 * Sells kitchen levels for one farm and keeps the widgets in step with it. Refresh binds each
 * widget to the farm, a slot number and a callback; a click or a hold then goes through Upgrade to
 * OnCropWidgetClick, which changes the farm and the money and refreshes the display. Update
 * follows the money and the stored plants while the popup is visible but leaves the prices alone,
 * so code that changes the number of kitchens at a level must call RefreshPrice. Closing forgets
 * the farm.
 */
#include "screens/production/CropPopup.h"

#include "game/GameController.h"
#include "game/model/ExtensionsUtil.h"
#include "game/model/FarmModel.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameModel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "presentation/MenuProvider.h"
#include "screens/production/FarmTabs.h"
#include "world/characters/CharacterSystem.h"
#include "world/map/MapSystem.h"

namespace quorvanta {

namespace {

std::string CropText(const char* key, const char* sheet, const std::string& value) {
    return platform::LocalizationService::Get().GetText(key, sheet, std::span<const std::string>(&value, 1));
}

}  // namespace

// The column is the number of kitchens the farm has at the target level. Raising a level 1 kitchen
// when two stand at level 2 reads row 2, column 2; a listed 1000 with a discount of 0.2 then costs
// 800. An empty slot, level -1, reads row 0.
double CropWidget::PriceOf(const FarmModel& farm, int level) {
    const size_t count = static_cast<size_t>(farm.GetNumCropsAtLevel(level + 1));
    return Discounted(PriceAt(farm.staticModel->crop_prices, level + 1, count), farm.buildingCostMultiplier);
}

void CropWidget::Hide() {
    // With no farm, Refresh, RefreshPrice and RefreshButton return at once, so the popup's Update
    // can go on calling the hidden widget.
    farmModel = nullptr;
    _clickCallback = nullptr;
    gameObject()->SetActive(false);
    _hold.Forget();
}

void CropWidget::Refresh() {
    if (!farmModel) return;
    const auto& plants = farmModel->staticModel->crop_max_plants;
    _level = farmModel->GetCropLevel(index);
    // Five capacities give a top level of 4.
    _maxLevel = static_cast<int>(plants.size()) - 1;
    auto at = [&plants](int level) { return LevelValue(plants, level); };
    if (_level < 0) {
        SetActive(builtContainer, false);
        if (auto* i = icon.Get()) {
            i->SetSprite("icon_add");
            i->SetColor(AddIconColor());
        }
        SetText(capacityLabel, CropText("UI_CROP_WIDGET_CAPACITY", "UI", CapacityText(at(0))));
    } else {
        SetActive(builtContainer, true);
        // Levels count from 0 in the model and from 1 on screen and in the icon and name keys:
        // level 0 shows 1 and icon_pot_1.
        SetText(levelLabel, std::to_string(_level + 1));
        if (auto* i = icon.Get()) {
            i->SetSprite("icon_pot_" + std::to_string(_level + 1));
            i->SetColor({1, 1, 1, 1});
        }
        SetText(capacityLabel, CapacityText(at(_level)));
        // The gain over the present level: 500 going to 1250 shows a difference of 750, and the
        // top level shows nothing.
        SetText(nextLevelCapacityLabel, _level < _maxLevel ? "+" + CapacityText(at(_level + 1) - at(_level)) : "");
    }
    SetText(nameLabel, platform::LocalizationService::Get().GetText("CROP_" + std::to_string(_level + 1), "CROPS"));
    FinishRefresh();
}

void CropWidget::RefreshPrice() {
    // At the top level there is no next level to price, so the last price stays.
    if (!farmModel || _level >= _maxLevel) return;
    SetPrice(PriceOf(*farmModel, _level));
}

// The popup.

void CropPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("maxCapacityLabel", maxCapacityLabel);
    fields.Ref("utilizationBar", utilizationBar);
    fields.RefList("cropWidgets", cropWidgets);
    fields.RefList("farmTabs", farmTabs);
}

void CropPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    if (auto c = container.TryResolve<CharacterSystem>()) _characterSystem = c.get();
    if (auto f = container.TryResolve<FarmSystem>()) _farmSystem = f.get();
    if (auto m = container.TryResolve<MapSystem>()) _mapSystem = m.get();
    if (auto p = container.TryResolve<presentation::MenuProvider>()) _menuProvider = p.get();
}

void CropPopup::SetModel(const std::any& model) {
    // The pointer form of any_cast gives null for a model of another type, and OnInAnimationStart
    // then falls back to the first farm.
    const auto* farm = std::any_cast<FarmModel*>(&model);
    farmModel = farm ? *farm : nullptr;
}

void CropPopup::OnInAnimationStart() {
    if (!farmModel && _farmSystem) farmModel = _farmSystem->GetModel(0);
    if (auto* bar = utilizationBar.Get()) bar->Show();
    ShowFarmTabs(farmTabs, _farmSystem, farmModel, this, &CropPopup::OnTabButtonClick);
    Refresh();
}

void CropPopup::Refresh() {
    RefreshMaxCapacity();
    platform::Ref<CropPopup> self = this;
    // A farm has at most max_crops kitchens: the widgets past them stay hidden.
    const size_t slots = farmModel && farmModel->staticModel && farmModel->staticModel->max_crops > 0
                             ? static_cast<size_t>(farmModel->staticModel->max_crops)
                             : cropWidgets.size();
    for (size_t i = 0; i < cropWidgets.size(); ++i)
        if (auto* w = cropWidgets[i].Get()) {
            if (i >= slots) {
                w->Hide();
                continue;
            }
            // Farm, callback and slot go in before Show, since Show refreshes the widget from
            // them.
            w->SetFarmModel(farmModel);
            w->SetClickCallback([self](CropWidget& widget) {
                if (auto* popup = self.Get()) popup->OnCropWidgetClick(widget);
            });
            w->SetIndex(static_cast<int>(i));
            w->Show();
        }
    SelectFarmTab(farmTabs, farmModel);
}

void CropPopup::RefreshMaxCapacity() {
    if (!farmModel) return;
    SetText(maxCapacityLabel, DoubleExtensions::ToDotSeparated(farmModel->maxPlants, "N0"));
    RefreshUtilizationBar();
}

void CropPopup::RefreshUtilizationBar() {
    if (!farmModel) return;
    if (auto* bar = utilizationBar.Get()) bar->SetValue(CapacityBar::Fraction(farmModel->plants(), farmModel->maxPlants));
}

void CropPopup::Update() {
    if (!farmModel || !isVisible()) return;
    RefreshUtilizationBar();
    for (auto& w : cropWidgets)
        if (auto* widget = w.Get()) widget->RefreshButton();
}

void CropPopup::OnCropWidgetClick(CropWidget& widget) {
    if (!farmModel || !_gameController || !_gameController->model) return;
    FarmModel& farm = *farmModel;
    const int slot = widget.index;
    const int level = farm.GetCropLevel(slot);
    const int maxLevel = static_cast<int>(farm.staticModel->crop_max_plants.size()) - 1;
    if (slot < 0 || level >= maxLevel) return;
    if (farm.staticModel->max_crops > 0 && slot >= farm.staticModel->max_crops) return;
    // The price charged is the farm's own, whatever the widget last showed.
    const double price = CropWidget::PriceOf(farm, level);
    GameModel& model = *_gameController->model;
    if (model.currentMoney < price) return;
    auto& levels = farm.dynamicModel->cropLevels;
    // Filling slot 3 of a one-entry list adds entries 1, 2 and 3; both lists get the same number
    // of new entries.
    while (static_cast<int>(levels.size()) <= slot) {
        levels.push_back(-1);
        farm.cropPlantModes.push_back(-2);
    }
    levels[static_cast<size_t>(slot)] = level + 1;
    // `level` is still the level before the purchase, so an upgrade places no new workers.
    if (level < 0 && _characterSystem) _characterSystem->CreateCropCharacters(farm, slot);
    model.currentMoney -= price;
    if (_mapSystem) _mapSystem->RefreshMapCrop(farm, slot);
    if (_farmSystem) _farmSystem->RefreshMaxPlants(farm);
    widget.Refresh();
    widget.ShowUpgradeFx();
    // The purchase changed how many kitchens stand at a level, which is the price column, so the
    // other widgets' prices may have moved. Their buttons follow in the next Update.
    for (auto& w : cropWidgets)
        if (auto* other = w.Get(); other && other != &widget) other->RefreshPrice();
    RefreshMaxCapacity();
    if (slot == 1 && _showTutorialArrow) HideTutorialArrowMenu();
}

void CropPopup::OnTabButtonClick(TabButton& tab) {
    if (!tab.farmModel) return;
    farmModel = tab.farmModel;
    Refresh();
}

void CropPopup::HideTutorialArrowMenu() {
    if (auto* provider = _menuProvider.Get())
        if (auto* arrow = provider->GetMenuNow<presentation::BasicMenu>(kTutorialArrowMenu)) arrow->Hide();
}

void CropPopup::OnOutAnimationStart() {
    // Stops Update's work during the closing animation and lets the next opening start from the
    // first farm unless it is given another.
    farmModel = nullptr;
    if (_showTutorialArrow) HideTutorialArrowMenu();
}

}  // namespace quorvanta
