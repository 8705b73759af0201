#pragma once
// What the transition sequences ask of the rest of the game besides its
// screens: the map and its camera, the sounds, and the touch
// selection's type filter. The screens, the map system, the music system and
// the selection system implement them.
#include <string>

#include "platform/scene/GameObject.h"

namespace quorvanta {

class CameraScalerUtil;
class FarmModel;

class ITransitionWorld {
public:
    virtual ~ITransitionWorld() = default;
    virtual void ClearMap() = 0;
    virtual void RefreshMap() = 0;
    // The belt of the map farm at that type index; null when the map has none.
    virtual platform::GameObject* FarmBelt(int typeIndex) = 0;
    // The game camera's field-of-view component; null without a map camera.
    virtual CameraScalerUtil* CameraScaler() = 0;
};

class ITransitionSounds {
public:
    virtual ~ITransitionSounds() = default;
    virtual bool IsMusicMuted() const = 0;
    virtual void MuteMusic() = 0;
    virtual void UnmuteMusic() = 0;
    virtual void PlayUISound(const std::string& name) = 0;
};

// The touch selection's type filter (SelectController::eType values).
class ISelectionFilter {
public:
    virtual ~ISelectionFilter() = default;
    virtual void Filter(int type, int farmTypeIndex) = 0;
    virtual void Unfilter() = 0;
};

}  // namespace quorvanta
