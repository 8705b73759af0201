#pragma once
// What the farm economy asks of the screens: the HUD, whether a popup is
// open, the rate prompt, the live-event reward popup and the input filter.
// The screens implement it.
#include <functional>
#include <memory>
#include <string>

#include "game/IdleEventStaticModel.h"

namespace quorvanta {

// The always-on game screen ("MainMenu").
class IMainMenu {
public:
    virtual ~IMainMenu() = default;
    virtual void RefreshQuestButton() = 0;
    virtual void RefreshNewQuestButton() = 0;
    // The add-plants effect of the plant bar of that farm type index.
    virtual void PlayAddPlantsFx(int typeIndex) = 0;
};

class IGameScreens {
public:
    virtual ~IGameScreens() = default;
    // The HUD when it is loaded, else null.
    virtual IMainMenu* GetMainMenu() = 0;
    virtual bool IsPopupOpen() const = 0;
    // "RatePopup" with its description; the accept action runs when the player accepts.
    virtual void ShowRatePopup(const std::string& description, std::function<void()> onAccept) = 0;
    // "IdleEventNotificationPopup" with the reward.
    virtual void ShowIdleEventNotificationPopup(std::shared_ptr<IdleEventRewardStaticModel> reward) = 0;
    // Clears the object the input filter lets through.
    virtual void ClearInputAllowedObject() = 0;
};

// One of the game's tutorials.
class ITutorialController {
public:
    virtual ~ITutorialController() = default;
    virtual bool CanBeEnabled() = 0;
    virtual void Enable(bool forced) = 0;
    virtual bool IsRunning() const = 0;
};

}  // namespace quorvanta
