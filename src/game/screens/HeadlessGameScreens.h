#pragma once
// The game's screens without any built: no HUD, no loading screens, no popup
// open; the popups the game opens by itself are stand-ins that log what they
// would show ("#SCREENS# ...") and are never accepted; so are the popups a
// tap on the map opens. The game scene's screens (GameScreens) keep these
// stand-ins for the screens not built yet. The welcome-back popup logs what it
// would show and is closed at once, as if the player went on; the live-event
// reward popup claims its reward at once, as its accept button would, and
// the live events check for rewards again once the claim has ended.
#include <memory>
#include <string>

#include "game/screens/IGameScreens.h"
#include "kernel/di/DiContainer.h"

namespace quorvanta {

class HeadlessGameScreens : public IGameScreens, public kernel::IInjectable {
public:
    HeadlessGameScreens();
    ~HeadlessGameScreens() override;

    // The live-event system the reward popup claims through.
    void Inject(kernel::DiContainer& container) override;

    IMainMenu* GetMainMenu() override { return nullptr; }
    bool IsPopupOpen() const override { return false; }
    IRatePopup* GetRatePopup() override;
    IIdleEventNotificationPopup* GetIdleEventNotificationPopup() override;
    IBirdVideoPopup* GetBirdVideoPopup() override;
    IWelcomeBackPopup* GetWelcomeBackPopup() override;
    IEvolutionLoadingScreen* GetEvolutionLoadingScreen() override { return nullptr; }
    IPrestigeLoadingScreen* GetPrestigeLoadingScreen() override { return nullptr; }
    IArcaneLoadingScreen* GetArcaneLoadingScreen() override { return nullptr; }
    IResearchPopup* GetResearchPopup() override;
    IEvolutionPopup* GetEvolutionPopup() override;
    IBuyFarmPopup* GetBuyFarmPopup() override;
    IShippingDepotPopup* GetShippingDepotPopup() override;
    ICropPopup* GetCropPopup() override;
    ISilosPopup* GetSilosPopup() override;
    IPrestigePopup* GetPrestigePopup() override;
    void ClearInputAllowedObject() override {}

private:
    class LoggedRatePopup;
    class LoggedRewardPopup;
    class LoggedBirdPopup;
    class LoggedWelcomeBackPopup;
    struct MapPopups;
    std::unique_ptr<LoggedRatePopup> rate_;
    std::unique_ptr<LoggedRewardPopup> reward_;
    std::unique_ptr<LoggedBirdPopup> bird_;
    std::unique_ptr<LoggedWelcomeBackPopup> welcomeBack_;
    std::unique_ptr<MapPopups> map_;
};

}  // namespace quorvanta
