#pragma once
// Times the bonus drones: a black "money" drone every so often (sooner while
// the "MANY_BIRD" booster runs) and, while the account is online and a
// rewarded video is ready, a rarer gold "Businessman" drone. Each is a pooled
// copy placed at a free spawn point of the map; it leaves when its flight
// time runs out, or right after its prize is handled.
#include <list>
#include <memory>
#include <string>

#include "game/IGameWorld.h"
#include "kernel/ITimeProvider.h"
#include "kernel/di/IInjectable.h"
#include "world/drones/DroneController.h"

namespace quorvanta {

struct BoosterStaticModel;
class MapController;

class DroneSystem : public IGameFrameSystem, public kernel::IInjectable {
public:
    static constexpr float MOVE_ANIMATION_DURATION = 300;
    static constexpr float DIE_ANIMATION_DURATION = 0.1f;
    static constexpr const char* DRONE_NAME = "money";
    static constexpr const char* PRO_DRONE_NAME = "Businessman";
    static constexpr int SPAWN_RETRIES = 5;

    struct Collaborators {
        GameController* gameController = nullptr;
        const GameStaticModel* gameStaticModel = nullptr;
        const kernel::ITimeProvider* serverTime = nullptr;
        IDroneServices* services = nullptr;
        IWorldSounds* musicSystem = nullptr;
        FarmSystem* farmSystem = nullptr;
        BadgesDispatcher* badgesDispatcher = nullptr;
    };

    DroneSystem() = default;
    explicit DroneSystem(const Collaborators& collaborators) : c_(collaborators) {}
    void SetCollaborators(const Collaborators& collaborators) { c_ = collaborators; }
    // The collaborators from the game scene's container.
    void Inject(kernel::DiContainer& container) override;
    // The map whose spawn points the drones use.
    MapController* mapController = nullptr;

    void Enable() override;
    void UpdateSystem(float deltaTime) override;
    void PauseDrones() { _pause = true; }
    void ResumeDrones() { _pause = false; }
    bool isPaused() const { return _pause; }

    DroneController* CreateDrone(const std::string& templateName);
    platform::GameObject* SelectParent(const std::string& templateName);
    void ClearDrones(float deltaTime);

    const std::list<platform::Ref<DroneController>>& activeDrones() const { return activeDrones_; }
    float timeUntilNextDrone = 20;
    float timeUntilNextProDrone = 50;

private:
    bool ManyBirdRunning() const;
    float RandomWait(const DroneStaticModel* model) const;

    Collaborators c_;
    std::list<platform::Ref<DroneController>> activeDrones_;
    std::shared_ptr<BoosterStaticModel> _boosterModel;
    std::shared_ptr<DroneStaticModel> _blackDroneModel;
    std::shared_ptr<DroneStaticModel> _goldDroneModel;
    bool _pause = false;
};

}  // namespace quorvanta
