#pragma once
// The game's 3D world as the game controller and the farm economy reach it:
// it finds the map scene's controller and hands it to the map, character and
// drone systems, rebuilds the map, forwards selection on and off to the touch
// selection, resets a farm's workers and lends the world object pool.
#include "game/IGameWorld.h"
#include "kernel/di/IInjectable.h"

namespace quorvanta {

class CharacterSystem;
class DroneSystem;
class MapController;
class MapSystem;

// Touch selection on the map, switched on once the map is built.
class IMapSelection {
public:
    virtual ~IMapSelection() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

class GameWorld : public IGameWorld, public kernel::IInjectable {
public:
    struct Parts {
        MapSystem* mapSystem = nullptr;
        CharacterSystem* characterSystem = nullptr;
        DroneSystem* droneSystem = nullptr;
        IMapSelection* selection = nullptr;
    };

    GameWorld() = default;
    explicit GameWorld(const Parts& parts) : p_(parts) {}
    void SetParts(const Parts& parts) { p_ = parts; }
    // The parts from the game scene's container (the selection may be missing).
    void Inject(kernel::DiContainer& container) override;
    MapController* mapController() const { return mapController_; }

    bool FindMapController() override;
    void ForgetMapController() override;
    void RefreshMap() override;
    void EnableSelection() override;
    void DisableSelection() override;
    void ResetFarmCharacters(FarmModel& farm) override;
    void RefreshMapExtractor(FarmModel& farm) override;
    platform::GameObject* TakeFromPool(const std::string& name) override;
    void ReturnToPool(platform::GameObject* object) override;

private:
    void ShareMapController();

    Parts p_;
    MapController* mapController_ = nullptr;
};

}  // namespace quorvanta
