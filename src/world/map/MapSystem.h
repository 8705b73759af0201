#pragma once
// Turns the farm state into the map's objects: for every anchor of the map
// scene it places a pooled copy of the template named after the level of the
// thing it shows (kitchens, laboratory, belt, extractor, robots with their
// boxes, trucks, silos, roads, door, portal effects), starts the robots and
// trucks at staggered phases and asks the character system for each farm's
// workers. Farm slot i shows the farm whose template has type index i.
#include <functional>
#include <string>

#include "kernel/di/IInjectable.h"
#include "platform/scene/GameObject.h"

namespace kernel {
class IMessageBus;
}

namespace quorvanta {

class BeltController;
class CharacterSystem;
class CookingController;
class FarmModel;
class FarmSystem;
class GameController;
class GameStaticModel;
class IWorldEvents;
class MapController;
struct FarmStaticModel;
struct MapFarmModel;

class MapSystem : public kernel::IInjectable {
public:
    static constexpr float ROBOT_PHASE_SECONDS = 3;
    static constexpr float TRUCK_PHASE_SECONDS = 27;

    struct Collaborators {
        CharacterSystem* characterSystem = nullptr;
        GameController* gameController = nullptr;
        const GameStaticModel* gameStaticModel = nullptr;
        FarmSystem* farmSystem = nullptr;
        kernel::IMessageBus* messageBus = nullptr;
        IWorldEvents* events = nullptr;
        // Whether the prestige tutorial is completed (the portal glows only then).
        std::function<bool()> prestigeTutorialCompleted;
    };

    MapSystem() = default;
    explicit MapSystem(const Collaborators& collaborators) : c_(collaborators) {}
    void SetCollaborators(const Collaborators& collaborators) { c_ = collaborators; }
    // The collaborators from the game scene's container.
    void Inject(kernel::DiContainer& container) override;
    // The map scene's anchors (none: every operation does nothing).
    MapController* mapController = nullptr;

    void RefreshMap();
    void ClearMap();
    void ClearMapFarm(int typeIndex);
    void ClearMapFarm(const FarmModel& farm);
    void RefreshMapFarm(FarmModel& farm);
    void RefreshMapCrop(FarmModel& farm, int cropIndex);
    void RefreshMapShippingDepot(FarmModel& farm, int vehicleIndex);
    void RefreshMapTrucks(FarmModel& farm, int truckIndex);
    void RefreshMapSilo(int siloIndex);
    void ClearSilos();
    void RefreshMapLaboratory(FarmModel& farm);
    void RefresMapExtractor(FarmModel& farm);
    void RefreshStargateParticles();
    void PlayOpenStargate();
    void RefreshMapFarmForTutorial();
    void HideShadow();
    void ShowBuildFarmWarning(int typeIndex);
    void RefreshMapRoads(FarmModel& farm);
    void RefreshExtractor(FarmModel&) {}

    platform::GameObject* SetMapObject(const std::string& templateName, platform::GameObject* anchor);
    // The farm template gives the name's infix and the slot (its type index).
    void SetMapCrop(const FarmStaticModel& farm, platform::GameObject* anchor, int level);
    void SetMapLaboratory(const FarmStaticModel& farm, platform::GameObject* anchor, int number);
    void SetMapBelt(const FarmStaticModel& farm, platform::GameObject* anchor, int level);
    void SetMapEventBelt(const FarmStaticModel& farm, platform::GameObject* anchor, int eventIndex);
    void SetMapExtractor(const FarmStaticModel& farm, platform::GameObject* anchor, int level);
    platform::GameObject* SetMapVehicle(platform::GameObject* anchor, int level);
    platform::GameObject* SetMapTruck(platform::GameObject* anchor, int level);
    void SetMapSilo(platform::GameObject* anchor);
    void SetMapRoad(platform::GameObject* anchor, const std::string& baseName, bool built);
    void SetDoor(platform::GameObject* anchor);
    void SetStargateParticles(platform::GameObject* anchor);
    // Hands the anchor's children from the last down to `lowestIndex` back to the pool.
    void UnloadAllChildren(platform::GameObject* anchor, size_t lowestIndex = 0);

    // The kitchen of a slot's kitchen anchor and the slot's belt, where a tap's effects play; null when absent.
    CookingController* FindCookingController(int typeIndex, int cropIndex) const;
    BeltController* FindBeltController(int typeIndex) const;
    platform::GameObject* shadow() const { return shadow_.Get(); }

private:
    MapFarmModel* Slot(int typeIndex) const;
    void PlaceVehicles(FarmModel& farm, MapFarmModel& slot);
    void PlaceTrucks(FarmModel& farm, MapFarmModel& slot);
    void PlaceLockedSlot(int typeIndex);
    void NotifyKitchenRefresh();
    void SetBeltSlot(platform::GameObject* belt, int typeIndex);
    bool EventMode() const;

    Collaborators c_;
    platform::Ref<platform::GameObject> shadow_;
};

}  // namespace quorvanta
