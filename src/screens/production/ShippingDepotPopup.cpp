/*
 * Runs a shop for one farm's robots and truck: it draws their levels, capacities and prices and
 * carries out purchases. The popup owns the choice of farm and hands it to the truck widget and
 * the scroller, which passes it on to each row it supplies. A click comes back from the widget
 * through a callback to the popup, which checks it against the farm, writes the new level, takes
 * the money and then redraws. Levels must be written before capacities are recomputed, and
 * capacities before the totals and bars are read. Closing goes in two steps: the popup drops its
 * farm first, and the list is emptied when the animation ends.
 */
#include "screens/production/ShippingDepotPopup.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/model/ExtensionsUtil.h"
#include "game/model/FarmModel.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameModel.h"
#include "kernel/di/InjectionSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "screens/production/FarmTabs.h"
#include "world/map/MapSystem.h"

namespace quorvanta {

namespace {

// The unit comes back through the reference argument, so the conversion has to finish before the
// two parts are joined. The popup's totals ask for a space between them, the widgets' own labels
// do not.
std::string PerMinuteText(double value, bool blank) {
    std::string unit;
    const std::string number = ExtensionsUtil::ToNoDecimalsPerMinuteUnit(value, unit);
    return blank ? number + " " + unit : number + unit;
}

// The span covers just the one string passed in and copies nothing, so it is good only for the
// duration of this call.
std::string VehicleText(const char* key, const std::string& value) {
    return platform::LocalizationService::Get().GetText(key, "UI", std::span<const std::string>(&value, 1));
}

}  // namespace

// Shared widget parts.

void VehicleWidgetBase::OnRecycled() {
    farmModel = nullptr;
    _clickCallback = nullptr;
    _hold.Forget();
}

// Robot rows.

double VehicleCellView::PriceOf(const FarmModel& farm, int level) {
    const size_t count = static_cast<size_t>(std::max(0, farm.GetNumVehiclesAtLevel(level + 1)));
    return Discounted(PriceAt(farm.staticModel->vehicle_prices, level + 1, count), farm.vehicleCostMultiplier);
}

void VehicleCellView::Deserialize(platform::SceneFields& fields) {
    VehicleWidgetBase::Deserialize(fields);
    fields.Ref("emptyContainer", emptyContainer);
    fields.Ref("emptyLabelObject", emptyLabelObject);
}

// A slot has one of three looks: a negative level at the index equal to the robot count is the
// slot on offer, another negative level is a plain empty slot, and the rest are built robots. With
// two robots, slot 2 is on offer and slot 3 is not. The level is stored for RefreshPrice, so this
// has to run after a level changes and before the row is priced.
void VehicleCellView::Refresh() {
    if (!farmModel) return;
    const FarmModel& farm = *farmModel;
    const auto& fruits = farm.staticModel->vehicle_max_fruits;
    _level = farm.GetVehicleLevel(slot());
    _maxLevel = static_cast<int>(fruits.size()) - 1;
    if (_level < 0 && slot() == farm.GetNumVehicles()) {
        SetActive(builtContainer, false);
        SetActive(emptyContainer, true);
        SetActive(emptyLabelObject, false);
        if (auto* i = icon.Get()) {
            i->SetSprite("icon_add");
            i->SetColor(AddIconColor());
        }
        // An empty slot on offer shows the capacity of level index 0, which is what the purchase
        // would put there.
        SetText(capacityLabel, VehicleText("UI_VEHICLE_WIDGET_CAPACITY", CapacityText(farm.ToBoxesAmount(LevelValue(fruits, 0)))));
    } else if (_level < 0) {
        SetActive(builtContainer, false);
        SetActive(emptyContainer, false);
        SetActive(emptyLabelObject, true);
    } else {
        SetActive(builtContainer, true);
        SetActive(emptyContainer, true);
        SetActive(emptyLabelObject, false);
        SetText(levelLabel, std::to_string(_level + 1));
        if (auto* i = icon.Get()) {
            i->SetSprite("icon_robot_" + std::to_string(_level + 1));
            // The same row may have shown the tinted add icon before, so the colour goes back to
            // white for the robot picture.
            i->SetColor({1, 1, 1, 1});
        }
        SetText(capacityLabel,
                VehicleText("UI_VEHICLE_WIDGET_CAPACITY", PerMinuteText(farm.ToBoxesAmount(LevelValue(fruits, _level)), false)));
        // At the top level the text is cleared, since a reused row could still carry the text of a
        // lower level.
        SetText(nextLevelCapacityLabel,
                _level < _maxLevel ? VehicleText("UI_VEHICLE_WIDGET_NEXT_LEVEL_CAPACITY",
                                               PerMinuteText(farm.ToBoxesAmount(LevelValue(fruits, _level + 1)), false))
                                   : std::string());
    }
    SetText(nameLabel, platform::LocalizationService::Get().GetText("ROBOT_" + std::to_string(_level + 1), "VEHICLES"));
    FinishRefresh();
}

// Works from the level stored by the last Refresh. At the top level there is no next table row to
// price, so the old price is left alone.
void VehicleCellView::RefreshPrice() {
    if (!farmModel || _level >= _maxLevel) return;
    SetPrice(PriceOf(*farmModel, _level));
}

// The truck.

double TruckCellView::PriceOf(const FarmModel& farm, int level) {
    return Discounted(PriceAt(farm.staticModel->truck_prices, level + 1, 0), farm.vehicleCostMultiplier);
}

// Truck capacities are already counted in boxes, so unlike the robots' fruit figures they are
// shown without ToBoxesAmount. With capacities of 100 and 250, a truck at level index 0 shows 100
// now and 150 as the gain.
void TruckCellView::Refresh() {
    if (!farmModel) return;
    const FarmModel& farm = *farmModel;
    const auto& boxes = farm.staticModel->truck_max_boxes;
    _level = farm.GetTruckLevel(0);
    _maxLevel = static_cast<int>(boxes.size()) - 1;
    SetActive(builtContainer, true);
    SetText(levelLabel, std::to_string(_level + 1));
    if (auto* i = icon.Get()) i->SetSprite("icon_transport_" + std::to_string(_level + 1));
    SetText(capacityLabel, VehicleText("UI_VEHICLE_WIDGET_CAPACITY", PerMinuteText(LevelValue(boxes, _level), false)));
    SetText(nextLevelCapacityLabel,
            // The truck tells what its next level adds (the robots tell what theirs carries): a text of its own.
            _level < _maxLevel ? VehicleText("UI_TRUCK_WIDGET_NEXT_LEVEL_INCREASE",
                                           PerMinuteText(LevelValue(boxes, _level + 1) - LevelValue(boxes, _level), false))
                               : std::string());
    SetText(nameLabel, platform::LocalizationService::Get().GetText("VEHICLE_" + std::to_string(_level + 1), "VEHICLES"));
    FinishRefresh();
}

void TruckCellView::RefreshPrice() {
    if (!farmModel || _level >= _maxLevel) return;
    SetPrice(PriceOf(*farmModel, _level));
}

// The robot list.

void VehiclesScroller::Deserialize(platform::SceneFields& fields) {
    fields.Ref("scroller", scroller);
    fields.Ref("cellViewPrefab", cellViewPrefab);
}

// The slot count is taken before the reload because GetNumberOfCells answers with it. The farm and
// the click callback must be set beforehand, as GetCellView copies both into the rows; without a
// farm the list has no rows.
void VehiclesScroller::Show() {
    gameObject()->SetActive(true);
    _maxVehicles = farmModel ? farmModel->GetMaxVehicles() : 0;
    if (auto* list = scroller.Get()) {
        list->SetDelegate(this);
        list->ReloadData(0);
    }
}

// Drops the callback as well as the farm, so both have to be set again before the next Show. The
// popup does that in OnInAnimationStart and Refresh.
void VehiclesScroller::Hide() {
    gameObject()->SetActive(false);
    _clickCallback = nullptr;
    farmModel = nullptr;
    if (auto* list = scroller.Get()) list->ClearAll();
}

// Leaves out cells of another type and inactive ones. The pointers are borrowed from the list, so
// use them at once and do not keep them over a reload.
std::vector<VehicleCellView*> VehiclesScroller::VisibleRows() const {
    std::vector<VehicleCellView*> rows;
    if (auto* list = scroller.Get())
        for (auto* cell : list->VisibleCells())
            if (auto* row = dynamic_cast<VehicleCellView*>(cell); row && row->active) rows.push_back(row);
    return rows;
}

// Only the buttons are renewed per frame; prices are recomputed when something is bought or a row
// is refreshed.
void VehiclesScroller::Update() {
    for (auto* row : VisibleRows()) row->RefreshButton();
}

// One purchase can shift other prices, because the column depends on how many robots hold the
// target level. When a robot goes from level 0 to 1, the remaining level 0 robots move one column
// on in row 1. The bought row is skipped because the click handler has refreshed it already, and
// the slot after it needs a full refresh since it may have just become the one on offer.
void VehiclesScroller::RefreshPrices(int oldLevel, int boughtSlot) {
    (void)oldLevel;  // every row reprices, not only those at the bought robot's former level
    for (auto* row : VisibleRows()) {
        if (row->slot() == boughtSlot) continue;
        if (row->slot() == boughtSlot + 1)
            row->Refresh();
        else
            row->RefreshPrice();
    }
}

platform::UiScrollCell* VehiclesScroller::GetCellView(platform::UiScrollList& list, int dataIndex, int cellIndex) {
    auto* row = static_cast<VehicleCellView*>(list.GetCellView(cellViewPrefab.Get()));
    if (!row) return nullptr;
    // Reused rows keep this flag, so dependencies are injected once per row object and not each
    // time it scrolls into view.
    if (!row->isInjected) {
        row->isInjected = true;
        if (auto container = kernel::InjectionSystem::Container()) container->InjectGameObject(*row->gameObject());
    }
    row->gameObject()->SetName("Cell " + std::to_string(dataIndex));
    row->cellIndex = cellIndex;
    // The slot is derived from dataIndex, so it must be set before Show, or the row would stand
    // for the wrong robot.
    row->dataIndex = dataIndex;
    row->SetFarmModel(farmModel);
    row->SetClickCallback(_clickCallback);
    row->Show();
    return row;
}

// The popup.

void ShippingDepotPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("title", title);
    fields.Ref("truckWidget", truckWidget);
    fields.Ref("truckMaxCapacityLabel", truckMaxCapacityLabel);
    fields.Ref("truckUtilizationBar", truckUtilizationBar);
    fields.Ref("maxCapacityLabel", maxCapacityLabel);
    fields.Ref("utilizationBar", utilizationBar);
    fields.Ref("infoWidget", infoWidget);
    fields.Ref("vehiclesScroller", vehiclesScroller);
    fields.RefList("farmTabs", farmTabs);
}

// Keeps plain pointers without ownership. A service the container cannot give leaves its pointer
// null, which the methods using it test for.
void ShippingDepotPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    if (auto f = container.TryResolve<FarmSystem>()) _farmSystem = f.get();
    if (auto m = container.TryResolve<MapSystem>()) _mapSystem = m.get();
}

// The cast matches only a value holding exactly a FarmModel pointer. Anything else gives null, and
// OnInAnimationStart then falls back to farm 0.
void ShippingDepotPopup::SetModel(const std::any& model) {
    const auto* farm = std::any_cast<FarmModel*>(&model);
    farmModel = farm ? *farm : nullptr;
}

void ShippingDepotPopup::OnInAnimationStart() {
    if (!farmModel && _farmSystem) farmModel = _farmSystem->GetModel(0);
    if (auto* bar = utilizationBar.Get()) bar->Show();
    if (auto* bar = truckUtilizationBar.Get()) bar->Show();
    platform::Ref<ShippingDepotPopup> self = this;
    // Has to be set before Refresh, which builds the rows and gives them this callback. It reaches
    // the popup through a Ref and tests it, so a click without a live popup does nothing.
    if (auto* list = vehiclesScroller.Get())
        list->SetClickCallback([self](VehicleWidgetBase& row) {
            if (auto* popup = self.Get()) popup->OnVehicleCellViewClick(row);
        });
    ShowFarmTabs(farmTabs, _farmSystem, farmModel, this, &ShippingDepotPopup::OnTabButtonClick);
    Refresh();
}

// Redraws everything for the current farm, both on opening and after a tab change. The farm goes
// into the truck widget and the list before their Show, because they draw from it.
void ShippingDepotPopup::Refresh() {
    platform::Ref<ShippingDepotPopup> self = this;
    if (auto* truck = truckWidget.Get()) {
        truck->SetFarmModel(farmModel);
        truck->SetClickCallback([self](VehicleWidgetBase& widget) {
            if (auto* popup = self.Get()) popup->OnTruckWidgetClick(widget);
        });
        truck->Show();
    }
    RefreshMaxCapacity();
    RefreshTruckMaxCapacity();
    if (auto* list = vehiclesScroller.Get()) {
        list->SetFarmModel(farmModel);
        list->Show();
    }
    if (auto* info = infoWidget.Get()) info->HideNow();
    SelectFarmTab(farmTabs, farmModel);
}

void ShippingDepotPopup::RefreshMaxCapacity() {
    if (!farmModel) return;
    const FarmModel& farm = *farmModel;
    SetText(title, platform::LocalizationService::Get().GetText("UI_SHIPPING_DEPOT_POPUP_TITLE", "UI") + " " +
                       std::to_string(farm.GetNumVehicles()) + "/" + std::to_string(farm.GetMaxVehicles()));
    // The farm holds robot capacity in fruits, so it is converted to boxes for display. After a
    // purchase this must follow RefreshVehicleCapacity, or the old total would be shown.
    SetText(maxCapacityLabel, PerMinuteText(farm.ToBoxesAmount(farm.vehicleCapacity), true));
    RefreshUtilizationBar();
}

void ShippingDepotPopup::RefreshTruckMaxCapacity() {
    if (!farmModel) return;
    SetText(truckMaxCapacityLabel, PerMinuteText(farmModel->truckCapacity, true));
    RefreshTruckUtilizationBar();
}

// Production and robot capacity are both in fruits, so they can be compared without conversion.
void ShippingDepotPopup::RefreshUtilizationBar() {
    if (!farmModel) return;
    if (auto* bar = utilizationBar.Get())
        bar->SetValue(CapacityBar::Fraction(farmModel->dynamicModel->fruitsProduced, farmModel->vehicleCapacity));
}

// Truck capacity is in boxes, so production is converted first. If 500 fruits made 50 boxes, a
// capacity of 100 would be set against 50, not 500.
void ShippingDepotPopup::RefreshTruckUtilizationBar() {
    if (!farmModel) return;
    if (auto* bar = truckUtilizationBar.Get())
        bar->SetValue(CapacityBar::Fraction(farmModel->ToBoxesAmount(farmModel->dynamicModel->fruitsProduced),
                                            farmModel->truckCapacity));
}

// Keeps the robots' bar in step with production while the popup is visible. The robot rows renew
// their buttons in the scroller's own Update.
void ShippingDepotPopup::Update() {
    if (!farmModel || !isVisible()) return;
    RefreshUtilizationBar();
    if (auto* truck = truckWidget.Get()) truck->RefreshButton();
}

void ShippingDepotPopup::OnVehicleCellViewClick(VehicleWidgetBase& row) {
    if (!farmModel || !_gameController || !_gameController->model) return;
    FarmModel& farm = *farmModel;
    const int slot = row.slot();
    const int level = farm.GetVehicleLevel(slot);
    const int maxLevel = static_cast<int>(farm.staticModel->vehicle_max_fruits.size()) - 1;
    // Only a built robot or the next slot to fill can be bought, below the maximum.
    if (level >= maxLevel || (level < 0 && slot != farm.GetNumVehicles()) || slot >= farm.GetMaxVehicles()) return;
    // Priced before the level is written: the new robot would otherwise count itself at the target
    // level and move the price one column on. Money equal to the price is enough.
    const double price = VehicleCellView::PriceOf(farm, level);
    GameModel& model = *_gameController->model;
    if (model.currentMoney < price) return;
    // The list can be shorter than the slot index, so it is padded with -1 for empty. With levels
    // {2, 0} and slot 2, one -1 is added and then becomes 0.
    auto& levels = farm.dynamicModel->vehicleLevels;
    while (static_cast<int>(levels.size()) <= slot) levels.push_back(-1);
    levels[static_cast<size_t>(slot)] = level + 1;
    model.currentMoney -= price;
    if (_mapSystem) _mapSystem->RefreshMapShippingDepot(farm, slot);
    if (_farmSystem) _farmSystem->RefreshVehicleCapacity(farm);
    row.Refresh();
    row.ShowUpgradeFx();
    // Comes after the level is written and the bought row refreshed, since the other rows count
    // robots from the farm and this call skips the bought one.
    if (auto* list = vehiclesScroller.Get()) list->RefreshPrices(level, slot);
    RefreshMaxCapacity();
    // Reports the farm's whole new capacity in boxes, not the gain, so it relies on the recomputed
    // value.
    _gameController->SetQuestProgress(LocalQuestModel::eType::TRANSPORT_CAPACITY, farm.ToBoxesAmount(farm.vehicleCapacity));
}

void ShippingDepotPopup::OnTruckWidgetClick(VehicleWidgetBase& widget) {
    if (!farmModel || !_gameController || !_gameController->model) return;
    FarmModel& farm = *farmModel;
    // A widget outside the list has a negative dataIndex, which slot() turns into 0, the truck
    // that the widget displays.
    const int slot = widget.slot();
    const int level = farm.GetTruckLevel(slot);
    if (level >= static_cast<int>(farm.staticModel->truck_max_boxes.size()) - 1) return;
    const double price = TruckCellView::PriceOf(farm, level);
    GameModel& model = *_gameController->model;
    if (model.currentMoney < price) return;
    auto& levels = farm.dynamicModel->truckLevels;
    while (static_cast<int>(levels.size()) <= slot) levels.push_back(-1);
    levels[static_cast<size_t>(slot)] = level + 1;
    model.currentMoney -= price;
    if (_mapSystem) _mapSystem->RefreshMapTrucks(farm, slot);
    if (_farmSystem) _farmSystem->RefreshTruckCapacity(farm);
    widget.Refresh();
    widget.ShowUpgradeFx();
    RefreshTruckMaxCapacity();
    RefreshMaxCapacity();
    // The money fell: the robots price themselves again.
    if (auto* list = vehiclesScroller.Get())
        for (auto* row : list->VisibleRows()) row->RefreshPrice();
}

void ShippingDepotPopup::OnMaxCapacityInfoButtonClick() {
    if (auto* info = infoWidget.Get()) info->Show();
}

// A tab without a farm is ignored. The list's click callback survives the change because the list
// is shown again without being hidden.
void ShippingDepotPopup::OnTabButtonClick(TabButton& tab) {
    if (!tab.farmModel) return;
    farmModel = tab.farmModel;
    Refresh();
}

// With no farm, clicks and Update return early while the closing animation plays. The list still
// holds its own farm pointer, so its rows stay drawn until the animation finishes.
void ShippingDepotPopup::OnOutAnimationStart() {
    farmModel = nullptr;
    if (auto* info = infoWidget.Get()) info->Hide();
}

void ShippingDepotPopup::OnOutAnimationFinish() {
    if (auto* list = vehiclesScroller.Get()) list->Hide();
}

}  // namespace quorvanta
