#pragma once
// The loaded game screens the farm game talks to, found by their menu names,
// and the UI input filter. Each lookup is null while that screen is not
// loaded; callers then skip what they would have shown. A contract is named
// with the I prefix once its screen exists, which then carries the name.
#include "game/screens/FarmPopups.h"
#include "game/screens/GamePopups.h"
#include "game/screens/LoadingScreens.h"
#include "game/screens/MainMenu.h"
#include "game/screens/IQuorvantaTutorialController.h"

namespace quorvanta {

class IGameScreens {
public:
    virtual ~IGameScreens() = default;
    virtual IMainMenu* GetMainMenu() = 0;
    // A popup is on top of the menus.
    virtual bool IsPopupOpen() const = 0;
    virtual IRatePopup* GetRatePopup() = 0;
    virtual IIdleEventNotificationPopup* GetIdleEventNotificationPopup() = 0;
    virtual IBirdVideoPopup* GetBirdVideoPopup() = 0;
    virtual IWelcomeBackPopup* GetWelcomeBackPopup() = 0;
    virtual IEvolutionLoadingScreen* GetEvolutionLoadingScreen() = 0;
    virtual IPrestigeLoadingScreen* GetPrestigeLoadingScreen() = 0;
    virtual IArcaneLoadingScreen* GetArcaneLoadingScreen() = 0;
    virtual IResearchPopup* GetResearchPopup() = 0;
    virtual IEvolutionPopup* GetEvolutionPopup() = 0;
    virtual IBuyFarmPopup* GetBuyFarmPopup() = 0;
    virtual IShippingDepotPopup* GetShippingDepotPopup() = 0;
    virtual ICropPopup* GetCropPopup() = 0;
    virtual ISilosPopup* GetSilosPopup() = 0;
    virtual IPrestigePopup* GetPrestigePopup() = 0;
    // Clears the object the input filter lets through.
    virtual void ClearInputAllowedObject() = 0;
};

}  // namespace quorvanta
