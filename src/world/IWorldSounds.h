#pragma once
// The sounds the world's objects play through the music system.
#include <string>

namespace quorvanta {

class IWorldSounds {
public:
    virtual ~IWorldSounds() = default;
    // A named interface sound, `defaultName` when `name` is empty.
    virtual void PlayUISound(const std::string& defaultName, const std::string& name) = 0;
    virtual void PlayRobotBox() = 0;
    virtual void PlayMoneyFall() = 0;
    // The catch sound of a drone type (0 black, 1 gold).
    virtual void PlayDroneTap(int droneType) = 0;
    // A belt tap that added plants, and one the farm refused.
    virtual void PlayCropTap() = 0;
    virtual void PlayCropFail() = 0;
};

}  // namespace quorvanta
