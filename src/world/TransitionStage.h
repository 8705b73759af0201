#pragma once
// What the transition sequences ask of the rest of the game: the transition
// screens and the HUD, the map and its camera, the sounds, and the touch
// selection's type filter. The screens, the map system, the music system and
// the selection system implement them.
#include <string>

#include "platform/GameObject.h"

namespace quorvanta {

class CameraScalerUtil;
class FarmModel;

// One of "EvolutionLoadingScreen", "PrestigeLoadingScreen", "ArcaneLoadingScreen".
class ITransitionScreen {
public:
    virtual ~ITransitionScreen() = default;
    virtual void SetFarm(FarmModel& farm) = 0;
    virtual void SetTotalSeeds(double seeds) = 0;
    virtual void SetSeedsEarned(double seeds) = 0;
    // Black or white behind the effects.
    virtual void SetBackgroundBlack(bool black) = 0;
    virtual void ShowSeedPanel() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class ITransitionScreens {
public:
    virtual ~ITransitionScreens() = default;
    // The loaded screen of that name; null when it is not loaded.
    virtual ITransitionScreen* Open(const std::string& screenName) = 0;
    // The HUD's plant bar at that farm type index shows the farm.
    virtual void SetPlantBarFarm(int typeIndex, FarmModel& farm) = 0;
    virtual void RefreshLiveEventButtons() = 0;
};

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
