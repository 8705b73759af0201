#pragma once
// The template game's city-building screen: drives the buildings system by
// hand. A dropdown of building templates and a create button per creation
// kind, buttons for every operation on the selected building, a list of the
// player's buildings to pick one from, and lines for the selected building's
// timers and stats, the last operation's result and the player's resources.
// Each frame it completes the constructions that are due and expires boosts.
// Its scene calls Initialize and the click handlers.
#include <functional>
#include <memory>
#include <string>

#include "kernel/di/DiContainer.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiScrollList.h"
#include "presentation/BasicMenu.h"

namespace platform {
class Dropdown;
class Label;
}  // namespace platform
namespace corebase {
class IGameStaticModel;
}
namespace server {
class UserController;
}
namespace modules {
class Building;
class BuildingSystem;
}  // namespace modules

namespace devtools {

class BuildingCellView : public platform::UiScrollCell {
public:
    using OnSelectedBuilding = std::function<void(const std::shared_ptr<modules::Building>&)>;

    platform::Ref<platform::Label> text;

    void Deserialize(platform::SceneFields& fields) override;
    void SetData(const std::shared_ptr<modules::Building>& building);
    void SetCallback(OnSelectedBuilding callback) { _callback = std::move(callback); }
    // Bound to the cell's button.
    void OnCellViewClick();
    void OnDisable() override { _callback = nullptr; }
    const std::shared_ptr<modules::Building>& building() const { return _building; }

private:
    std::shared_ptr<modules::Building> _building;
    OnSelectedBuilding _callback;
};

class CityBuildingMenu : public presentation::BasicMenu, public platform::IScrollListDelegate {
public:
    platform::Ref<platform::UiScrollList> buildingsScroller;
    platform::Ref<BuildingCellView> cellTemplate;
    platform::Ref<platform::Dropdown> templateIdDropdown;
    platform::Ref<platform::Label> timeLeftLabel, statsLabel, resultLabel, resourcesLabel;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Update() override;

    void Initialize();
    void SetSelectedBuilding(const std::shared_ptr<modules::Building>& building);
    const std::shared_ptr<modules::Building>& selectedBuilding() const { return _selectedBuilding; }

    void OnCreateButtonClick();
    void OnCreateInstantlyButtonClick();
    void OnBuildButtonClick();
    void OnBuildInstantlyButtonClick();
    void OnCancelButtonClick();
    void OnFinishBuildInstantlyButtonClick();
    void OnBoostProductionButtonClick();
    void OnCollectResourcesButtonClick();

    int GetNumberOfCells(platform::UiScrollList& list) override;
    float GetCellViewSize(platform::UiScrollList& list, int dataIndex) override;
    platform::UiScrollCell* GetCellView(platform::UiScrollList& list, int dataIndex, int cellIndex) override;

private:
    void Create(bool instantly);
    // With a selection: true; without: the result line says so and false.
    bool NeedSelection();
    void FinishBuild(const std::shared_ptr<modules::Building>& building);
    void RefreshResources();
    void RefreshStats();
    void RefreshResultLabel(int code);
    void RefreshTimeLeft();
    void ReloadList();
    static void SetText(const platform::Ref<platform::Label>& label, const std::string& text);

    std::shared_ptr<modules::BuildingSystem> _buildingSystem;
    std::shared_ptr<corebase::IGameStaticModel> _gameStaticModel;
    std::shared_ptr<server::UserController> _userController;
    std::shared_ptr<modules::Building> _selectedBuilding;
};

}  // namespace devtools
