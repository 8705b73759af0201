/*
 * Lets a user operate the building system by hand: pick a building from a scrolling list, press a
 * button and read the returned code. Initialize connects the list and fills the dropdown, cells
 * hand the clicked building to SetSelectedBuilding, and the button handlers act on that selection.
 * Update advances construction and boosts and rewrites the remaining times. The handlers share one
 * pattern: check the selection, call the system, show the result and, on success, refresh the
 * labels the operation can affect. _selectedBuilding is the state that joins these paths, and it
 * may be null.
 */
#include "devtools/template/CityBuildingMenu.h"

#include <algorithm>

#include "data/IGameStaticModel.h"
#include "modules/buildings/Building.h"
#include "modules/buildings/BuildingSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "server/account/view/UserController.h"
#include "server/protocol/ErrorCodes.h"

namespace devtools {

namespace {
constexpr const char* kNoSelection = "NO BUILDING SELECTED";
}

void BuildingCellView::Deserialize(platform::SceneFields& fields) {
    UiScrollCell::Deserialize(fields);
    fields.Ref("text", text);
}

// The cell keeps the building and not its index, so a click still selects the building shown even
// if the list has changed since. A null building gives a label without an id.
void BuildingCellView::SetData(const std::shared_ptr<modules::Building>& building) {
    _building = building;
    if (auto* label = text.Get()) label->text = "Building " + (building ? building->Id() : std::string());
}

void BuildingCellView::OnCellViewClick() {
    if (_callback) _callback(_building);
}

void CityBuildingMenu::Deserialize(platform::SceneFields& fields) {
    BasicMenu::Deserialize(fields);
    fields.Ref("buildingsScroller", buildingsScroller);
    fields.Ref("cellTemplate", cellTemplate);
    fields.Ref("templateIdDropdown", templateIdDropdown);
    fields.Ref("timeLeftLabel", timeLeftLabel);
    fields.Ref("statsLabel", statsLabel);
    fields.Ref("resultLabel", resultLabel);
    fields.Ref("resourcesLabel", resourcesLabel);
}

// The services are optional. Without the building system the list is empty and the buttons do
// nothing to buildings, without the static data the dropdown gets no options, and without the user
// controller the amounts are shown as 0.
void CityBuildingMenu::Inject(kernel::DiContainer& container) {
    BasicMenu::Inject(container);
    _buildingSystem = container.TryResolve<modules::BuildingSystem>();
    _gameStaticModel = container.TryResolve<corebase::IGameStaticModel>();
    _userController = container.TryResolve<server::UserController>();
}

// A label that is not assigned in the scene is skipped, so callers need no check.
void CityBuildingMenu::SetText(const platform::Ref<platform::Label>& label, const std::string& text) {
    if (auto* l = label.Get()) l->text = text;
}

void CityBuildingMenu::Initialize() {
    // The list asks its delegate for the cells, so the delegate must be set before ReloadList
    // below; the building system is initialised before it as well, because the cells are made from
    // its buildings.
    if (auto* list = buildingsScroller.Get()) list->SetDelegate(this);
    _selectedBuilding = nullptr;
    if (_buildingSystem) _buildingSystem->Init();
    if (auto* dropdown = templateIdDropdown.Get()) {
        // Clearing first keeps the options from being doubled when the menu is initialised again.
        dropdown->ClearOptions();
        if (_gameStaticModel) dropdown->AddOptions(_gameStaticModel->Buildings());
    }
    ReloadList();
    SetText(timeLeftLabel, "");
    SetText(resultLabel, "");
    SetText(statsLabel, kNoSelection);
    RefreshResources();
}

void CityBuildingMenu::ReloadList() {
    if (auto* list = buildingsScroller.Get()) list->ReloadData(0);
}

void CityBuildingMenu::RefreshResources() {
    std::string line;
    if (_gameStaticModel)
        for (const auto& id : _gameStaticModel->Resources()) {
            // The separator goes before each entry except the first, giving for example "gold:
            // 100, gems: 5".
            if (!line.empty()) line += ", ";
            line += id + ": " + std::to_string(_userController ? _userController->GetResourceAmount(id) : 0);
        }
    SetText(resourcesLabel, line);
}

void CityBuildingMenu::RefreshStats() {
    if (!_selectedBuilding) {
        SetText(statsLabel, kNoSelection);
        return;
    }
    SetText(statsLabel, _selectedBuilding->Id() + ", template: " + _selectedBuilding->TemplateId() +
                            ", level: " + std::to_string(_selectedBuilding->Level()));
}

void CityBuildingMenu::RefreshResultLabel(int code) {
    SetText(resultLabel, code == server::ErrorCodes::BuildingsNone ? "SUCCESS" : "ERROR: " + std::to_string(code));
}

// Passing null clears the selection, and the stats label then says so.
void CityBuildingMenu::SetSelectedBuilding(const std::shared_ptr<modules::Building>& building) {
    _selectedBuilding = building;
    RefreshStats();
}

void CityBuildingMenu::Update() {
    if (_buildingSystem) {
        // The time is brought up to date first, since the completion and boost checks that follow
        // depend on it.
        _buildingSystem->UpdateTime();
        // A copy: finishing may change the list.
        auto buildings = _buildingSystem->buildings;
        for (const auto& b : buildings) {
            if (!b) continue;
            // A building whose construction is not yet complete falls through to the boost check,
            // so a boost is kept up to date during construction too.
            if (b->IsBuilding() && _buildingSystem->CheckBuildCompletion(b->Id()))
                FinishBuild(b);
            else if (b->IsBoosted())
                _buildingSystem->UpdateBoostState(b->Id());
        }
    }
    RefreshTimeLeft();
}

void CityBuildingMenu::RefreshTimeLeft() {
    if (!_selectedBuilding) {
        SetText(timeLeftLabel, kNoSelection);
        return;
    }
    // The construction under way is measured at the level it builds, as the completion check measures it.
    std::string build = "0s", boost = "0s";
    // For example, a building at level 2 being raised is timed with level 3. With no construction
    // under way the text stays "0s".
    if (_buildingSystem && _selectedBuilding->IsBuilding())
        build = std::to_string(
                    _buildingSystem->CalculateBuildRemainingTime(_selectedBuilding->Id(), _selectedBuilding->Level() + 1)) +
                "s";
    if (_buildingSystem && _selectedBuilding->IsBoosted())
        boost = std::to_string(_buildingSystem->CalculateRemainingBoostTime(_selectedBuilding->Id())) + "s";
    SetText(timeLeftLabel, "BUILD TIME LEFT: " + build + ", BOOST TIME LEFT: " + boost);
}

// Update calls this after checking _buildingSystem, so the pointer is used here without a check.
// The stats are rewritten just when the finished building is the selected one, as they show no
// other.
void CityBuildingMenu::FinishBuild(const std::shared_ptr<modules::Building>& building) {
    RefreshResultLabel(_buildingSystem->FinishBuild(building->Id(), true));
    if (building == _selectedBuilding) RefreshStats();
}

void CityBuildingMenu::Create(bool instantly) {
    if (!_buildingSystem) return;
    // Without a dropdown the template id is empty, and the building system decides what to answer.
    const std::string templateId = templateIdDropdown ? templateIdDropdown->selectedText() : std::string();
    // The new id is obtained first because both ways of creating take it from the caller.
    const std::string id = _buildingSystem->GetNewBuildingId(templateId);
    int code = instantly ? _buildingSystem->CreateInstantly(id, templateId, true)
                         : _buildingSystem->Create(id, templateId, true);
    RefreshResultLabel(code);
    // After an error the list and the resource line are left as they were, with the code in the
    // result label.
    if (code != server::ErrorCodes::BuildingsNone) return;
    RefreshResources();
    ReloadList();
}

void CityBuildingMenu::OnCreateButtonClick() { Create(false); }
void CityBuildingMenu::OnCreateInstantlyButtonClick() { Create(true); }

// Handlers call this before anything else, because they then dereference both the selection and
// the building system. A missing system gives the same message as a missing selection.
bool CityBuildingMenu::NeedSelection() {
    if (_selectedBuilding && _buildingSystem) return true;
    SetText(resultLabel, "ERROR: NO BUILDING SELECTED");
    return false;
}

void CityBuildingMenu::OnBuildButtonClick() {
    if (!NeedSelection()) return;
    // The level passed is the current one, whereas RefreshTimeLeft asks for the time of the level
    // being built.
    int code = _buildingSystem->Build(_selectedBuilding->Id(), _selectedBuilding->Level(), true);
    RefreshResultLabel(code);
    if (code != server::ErrorCodes::BuildingsNone) return;
    RefreshResources();
    RefreshStats();
}

void CityBuildingMenu::OnBuildInstantlyButtonClick() {
    if (!NeedSelection()) return;
    int code = _buildingSystem->BuildInstantly(_selectedBuilding->Id(), _selectedBuilding->Level(), true);
    RefreshResultLabel(code);
    if (code != server::ErrorCodes::BuildingsNone) return;
    RefreshResources();
    RefreshStats();
}

void CityBuildingMenu::OnCancelButtonClick() {
    if (!NeedSelection()) return;
    int code = _buildingSystem->CancelBuild(_selectedBuilding->Id());
    RefreshResultLabel(code);
    if (code != server::ErrorCodes::BuildingsNone) return;
    // A level still below 0 means that the first construction never finished, so the selection is
    // dropped and the list reloaded. A building cancelled on its way from level 1 to 2 stays
    // selected. RefreshStats comes after this so that it shows the cleared selection.
    if (_selectedBuilding->Level() < 0) {
        _selectedBuilding = nullptr;
        ReloadList();
    }
    RefreshResources();
    RefreshStats();
}

void CityBuildingMenu::OnFinishBuildInstantlyButtonClick() {
    if (!NeedSelection()) return;
    int code = _buildingSystem->FinishBuildInstantly(_selectedBuilding->Id(), true);
    RefreshResultLabel(code);
    if (code == server::ErrorCodes::BuildingsNone) RefreshResources();
}

void CityBuildingMenu::OnBoostProductionButtonClick() {
    if (!NeedSelection()) return;
    int code = _buildingSystem->BoostProduction(_selectedBuilding->Id());
    RefreshResultLabel(code);
    if (code == server::ErrorCodes::BuildingsNone) RefreshResources();
}

void CityBuildingMenu::OnCollectResourcesButtonClick() {
    if (!NeedSelection()) return;
    // The call returns an amount and not an error code, so the label is written here instead of
    // through RefreshResultLabel.
    int amount = _buildingSystem->CollectResources(_selectedBuilding->Id());
    std::string resource;
    if (const auto& t = _selectedBuilding->Template; t && !t->resource_produced.empty()) {
        // The level is limited to the rows of the table: with 3 rows, level 5 reads row 2 and
        // level -1 reads row 0. The table must not be empty, as the upper bound would then be -1,
        // below the lower one, which std::clamp does not allow.
        int row = std::clamp(_selectedBuilding->Level(), 0, static_cast<int>(t->resource_produced.size()) - 1);
        resource = t->resource_produced[row];
    }
    SetText(resultLabel, "SUCCESS, resources collected: " + std::to_string(amount) + ", resource id: " + resource);
    RefreshResources();
}

int CityBuildingMenu::GetNumberOfCells(platform::UiScrollList&) {
    return _buildingSystem ? static_cast<int>(_buildingSystem->buildings.size()) : 0;
}

float CityBuildingMenu::GetCellViewSize(platform::UiScrollList&, int) { return 200; }

platform::UiScrollCell* CityBuildingMenu::GetCellView(platform::UiScrollList& list, int dataIndex, int) {
    // The cast gives null when the template is not a BuildingCellView, and that null is returned
    // to the list.
    auto* cell = dynamic_cast<BuildingCellView*>(list.GetCellView(cellTemplate.Get()));
    // An index past the end returns the cell unfilled, so a list that shrank after its cells were
    // counted is not read out of range.
    if (!cell || !_buildingSystem || dataIndex >= static_cast<int>(_buildingSystem->buildings.size())) return cell;
    cell->gameObject()->SetName("Cell " + std::to_string(dataIndex));
    cell->SetData(_buildingSystem->buildings[dataIndex]);
    // The building and callback are set on every request that gets this far, so a cell that is
    // handed out again does not keep its former building. The callback captures this menu, which
    // must outlive the cell's clicks.
    cell->SetCallback([this](const std::shared_ptr<modules::Building>& b) { SetSelectedBuilding(b); });
    return cell;
}

}  // namespace devtools
