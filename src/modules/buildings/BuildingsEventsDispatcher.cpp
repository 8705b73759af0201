/*
 * Finds changes by comparing the warehouse's buildings with a remembered flag, kept by building
 * id, for whether a building was under construction. Inject has to come before Initialize, which
 * records the starting state. Tick then counts time and runs CheckForEvents, which tests the
 * buildings against the old flags and only afterwards has UpdateHistory write the new ones.
 */
#include "modules/buildings/BuildingsEventsDispatcher.h"

#include <vector>

#include "modules/buildings/Building.h"
#include "modules/buildings/BuildingSystem.h"
#include "platform/core/Engine.h"
#include "server/protocol/ErrorCodes.h"

namespace modules {

namespace {

// The warehouse's buildings, walked before any event runs: a handler may register more.
std::vector<std::shared_ptr<Building>> Snapshot(const corebase::IWarehouse<corebase::Building>& warehouse) {
    std::vector<std::shared_ptr<Building>> out;
    for (const auto& entry : warehouse)
        if (auto building = Building::Of(entry)) out.push_back(building);
    return out;
}

}  // namespace

void BuildingsEventsDispatcher::Inject(kernel::DiContainer& container) {
    _buildingsWarehouse = container.TryResolve<corebase::IWarehouse<corebase::Building>>();
    _messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    _buildingSystem = container.TryResolve<BuildingSystem>();
}

void BuildingsEventsDispatcher::Initialize() {
    if (_isInitialized) return;
    _timeElapsed = 0;
    _isInitialized = true;
    _buildingsStateHistory.clear();
    // Buildings already present are entered silently, so they are not announced as created on the
    // first check.
    UpdateHistory();
}

void BuildingsEventsDispatcher::Tick() {
    auto* engine = platform::Engine::TryCurrent();
    Tick(engine ? engine->deltaTime() : 0.0f);
}

void BuildingsEventsDispatcher::Tick(float deltaTime) {
    if (!_isEnabled || !_isInitialized) return;
    // The time is tested before this frame's share is added, so the check comes one tick after the
    // cycle is full: with a cycle of 1 and frames of 0.4 the sum reaches 1.2 on the third tick and
    // the fourth one checks.
    if (_timeElapsed >= checkCycle) {
        _timeElapsed = 0;
        CheckForEvents();
        return;
    }
    _timeElapsed += deltaTime;
}

void BuildingsEventsDispatcher::Enable() {
    _isEnabled = true;
    _timeElapsed = 0;
}

void BuildingsEventsDispatcher::Disable() {
    _isEnabled = false;
}

void BuildingsEventsDispatcher::CheckForEvents() {
    if (!_buildingsWarehouse) return;
    for (const auto& building : Snapshot(*_buildingsWarehouse)) {
        CheckIsNew(building);
        CheckFinishedBuilding(building);
    }
    // Has to follow the loop: written earlier, the new flags would hide the very changes the
    // checks look for.
    UpdateHistory();
}

void BuildingsEventsDispatcher::UpdateHistory() {
    if (!_buildingsWarehouse) return;
    for (const auto& building : Snapshot(*_buildingsWarehouse))
        _buildingsStateHistory[building->Id()].isBuilding = building->IsBuilding();
}

void BuildingsEventsDispatcher::CheckIsNew(const std::shared_ptr<Building>& building) {
    if (_buildingsStateHistory.count(building->Id())) return;
    if (_messageBus) _messageBus->Notify(BuildingCreatedEvent(building));
}

void BuildingsEventsDispatcher::CheckFinishedBuilding(const std::shared_ptr<Building>& building) {
    auto node = _buildingsStateHistory.find(building->Id());
    // A building missing from the history is new in this pass; its construction is followed from
    // the next pass on.
    if (node == _buildingsStateHistory.end()) return;
    // The construction ended by some other route since the last pass, so only the announcement is
    // left to do.
    if (node->second.isBuilding && !building->IsBuilding()) {
        if (_messageBus) _messageBus->Notify(BuildingFinishedEvent(building));
        return;
    }
    if (!building->IsBuilding() || !_buildingSystem) return;
    // The level under construction is the one after the current level.
    if (_buildingSystem->CalculateBuildRemainingTime(building->Id(), building->Level() + 1) > 0) return;
    // Announced only when the completion succeeded; the history then notes
    // the building as finished, so it is not announced a second time.
    if (_buildingSystem->FinishBuild(building->Id(), true) != server::ErrorCodes::BuildingsNone) return;
    node->second.isBuilding = false;
    if (_messageBus) _messageBus->Notify(BuildingFinishedEvent(building));
}

}  // namespace modules
