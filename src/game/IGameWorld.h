#pragma once
// What the farm economy asks of the 3D world: the map and its controller,
// touch selection, the farm's characters, the extractor, the world object
// pool, and the per-frame systems (characters, drones, music).
#include <string>

#include "platform/scene/GameObject.h"

namespace quorvanta {

class FarmModel;

class IGameWorld {
public:
    virtual ~IGameWorld() = default;
    // Looks the map's controller up ("MapController"); false when absent.
    virtual bool FindMapController() = 0;
    // Stops the controller's target-crop effect, when it has one, and forgets the controller.
    virtual void ForgetMapController() = 0;
    virtual void RefreshMap() = 0;
    virtual void EnableSelection() = 0;
    virtual void DisableSelection() = 0;
    // Resets the farm's world layout and removes all its characters from the map.
    virtual void ResetFarmCharacters(FarmModel& farm) = 0;
    virtual void RefreshMapExtractor(FarmModel& farm) = 0;
    // A copy of a named template from the world object pool, and its return.
    virtual platform::GameObject* TakeFromPool(const std::string& name) = 0;
    virtual void ReturnToPool(platform::GameObject* object) = 0;
};

// A game system driven once a frame by the game controller.
class IGameFrameSystem {
public:
    virtual ~IGameFrameSystem() = default;
    virtual void Enable() = 0;
    virtual void UpdateSystem(float deltaTime) = 0;
};

}  // namespace quorvanta
