#pragma once
// Watches the building warehouse about once a second and turns what changed
// into bus events: BuildingCreatedEvent for a building not seen before and
// BuildingFinishedEvent for a construction that ended. A running
// construction that is due is completed through the buildings system (with
// its server call) and announced once, when the completion succeeded.
//
// Bound by DIBuildingsEventsDispatcher as one instance that the container
// initialises at start-up and ticks every frame. It starts disabled: nothing
// happens until Enable.
#include <map>
#include <memory>
#include <string>

#include "data/Building.h"
#include "data/IWarehouse.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "kernel/di/Lifecycle.h"

namespace modules {

class Building;
class BuildingSystem;

struct BuildingCreatedEvent : kernel::IMessageBusEvent {
    explicit BuildingCreatedEvent(std::shared_ptr<Building> b) : building(std::move(b)) {}
    std::shared_ptr<Building> building;
};

struct BuildingFinishedEvent : kernel::IMessageBusEvent {
    explicit BuildingFinishedEvent(std::shared_ptr<Building> b) : building(std::move(b)) {}
    std::shared_ptr<Building> building;
};

class BuildingsEventsDispatcher : public kernel::IInjectable,
                                  public kernel::IInitializable,
                                  public kernel::ITickable {
public:
    struct BuildingStateNode {
        std::string id;
        bool isBuilding = false;
    };

    std::shared_ptr<corebase::IWarehouse<corebase::Building>> _buildingsWarehouse;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> _messageBus;
    std::shared_ptr<BuildingSystem> _buildingSystem;
    float checkCycle = 1;

    void Inject(kernel::DiContainer& container) override;
    // Once only: the history of what the warehouse holds now.
    void Initialize() override;
    // With the engine's frame time.
    void Tick() override;
    void Tick(float deltaTime);
    void Enable();
    void Disable();
    bool IsEnabled() const { return _isEnabled; }

    void CheckForEvents();
    void UpdateHistory();
    void CheckIsNew(const std::shared_ptr<Building>& building);
    void CheckFinishedBuilding(const std::shared_ptr<Building>& building);

private:
    bool _isInitialized = false;
    float _timeElapsed = 0;
    bool _isEnabled = false;
    std::map<std::string, BuildingStateNode> _buildingsStateHistory;
};

}  // namespace modules
