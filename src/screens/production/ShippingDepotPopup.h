#pragma once
// The shipping depot popup ("ShippingDepotPopup"): the robot slots of one
// farm as a list (only the next empty slot offers a robot; slots beyond it
// show an empty label), the farm's truck, the robots' and the truck's
// capacity per minute with a fill bar each. Every purchase spends money at
// once; the world, the farm's capacities and the transport quest follow.
// Opened by the HUD's full-robots warning and by a tap on a shipping depot.
//
// A robot at level L costs vehicle_prices[L + 1][robots already at L + 1], a
// truck truck_prices[L + 1][0], both less the farm's vehicle discount. The
// purchase recomputes the price from the farm and checks the money against
// it; after a purchase every visible row prices itself again.
#include <vector>

#include "game/screens/FarmPopups.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiScrollList.h"
#include "presentation/kit/QuorvantaBasicPopup.h"
#include "screens/TabButton.h"
#include "screens/hud/InfoWidget.h"
#include "screens/production/BuyRow.h"
#include "screens/production/CapacityBar.h"

namespace quorvanta {

class CharacterSystem;
class FarmModel;
class FarmSystem;
class GameController;
class MapSystem;

// What the robot rows and the truck widget share: a buying row in the list,
// taken back when the list recycles it.
class VehicleWidgetBase : public BuyRow<platform::UiScrollCell, VehicleWidgetBase> {
public:
    bool isInjected = false;

    void OnRecycled() override;
    void Hide() { gameObject()->SetActive(false); }
    int slot() const { return dataIndex < 0 ? 0 : dataIndex; }
};

class VehicleCellView : public VehicleWidgetBase {
public:
    platform::Ref<platform::GameObject> emptyContainer, emptyLabelObject;

    void Deserialize(platform::SceneFields& fields) override;
    void Refresh() override;
    void RefreshPrice() override;
    int vehicleLevel() const { return _level; }
    // The discounted price of bringing a robot at `level` (-1: empty) one level up.
    static double PriceOf(const FarmModel& farm, int level);
};

class TruckCellView : public VehicleWidgetBase {
public:
    void Refresh() override;
    void RefreshPrice() override;
    int truckLevel() const { return _level; }
    static double PriceOf(const FarmModel& farm, int level);
};

class VehiclesScroller : public platform::Component, public kernel::IInjectable, public platform::IScrollListDelegate {
public:
    static constexpr float kRowHeight = 212.78f;

    platform::Ref<platform::UiScrollList> scroller;
    platform::Ref<VehicleCellView> cellViewPrefab;
    FarmModel* farmModel = nullptr;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer&) override {}
    void Update() override;

    void SetFarmModel(FarmModel* farm) { farmModel = farm; }
    void SetClickCallback(VehicleWidgetBase::ClickCallback callback) { _clickCallback = std::move(callback); }
    void Show();
    void Hide();
    // After slot `boughtSlot` was bought: the next slot shows itself again, every other row reprices.
    void RefreshPrices(int oldLevel, int boughtSlot);
    std::vector<VehicleCellView*> VisibleRows() const;

    int GetNumberOfCells(platform::UiScrollList& list) override { (void)list; return _maxVehicles; }
    float GetCellViewSize(platform::UiScrollList&, int) override { return kRowHeight; }
    platform::UiScrollCell* GetCellView(platform::UiScrollList& list, int dataIndex, int cellIndex) override;

private:
    VehicleWidgetBase::ClickCallback _clickCallback;
    int _maxVehicles = 0;
};

class ShippingDepotPopup : public presentation::QuorvantaBasicPopup, public IShippingDepotPopup {
public:
    platform::Ref<platform::Label> title;
    platform::Ref<TruckCellView> truckWidget;
    platform::Ref<platform::Label> truckMaxCapacityLabel;
    platform::Ref<CapacityBar> truckUtilizationBar;
    platform::Ref<platform::Label> maxCapacityLabel;
    platform::Ref<CapacityBar> utilizationBar;
    platform::Ref<InfoWidget> infoWidget;
    platform::Ref<VehiclesScroller> vehiclesScroller;
    std::vector<platform::Ref<TabButton>> farmTabs;
    FarmModel* farmModel = nullptr;
    GameController* _gameController = nullptr;
    FarmSystem* _farmSystem = nullptr;
    MapSystem* _mapSystem = nullptr;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Update() override;
    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;
    void OnOutAnimationFinish() override;

    void SetFarmModel(FarmModel& farm) override { farmModel = &farm; }
    void SetModel(const std::any& model) override;
    void Show() override { QuorvantaBasicPopup::Show(); }

    void Refresh();
    void RefreshMaxCapacity();
    void RefreshTruckMaxCapacity();
    void RefreshUtilizationBar();
    void RefreshTruckUtilizationBar();
    void OnVehicleCellViewClick(VehicleWidgetBase& row);
    void OnTruckWidgetClick(VehicleWidgetBase& widget);
    void OnMaxCapacityInfoButtonClick();
    void OnTabButtonClick(TabButton& tab);
};

}  // namespace quorvanta
