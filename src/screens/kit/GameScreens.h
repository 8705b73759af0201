#pragma once
// The game's screens as the farm game and the world find them: the loaded
// menus of the game scene's menu provider, by their menu names (the HUD, the
// transition screens, the rate prompt, the reward, progression and production
// popups), the popup queue of the menu controller and the UI input filter.
// The screens the game does not have yet, or whose menu scene is not loaded,
// are the headless stand-ins, which log what they would show.
#include <memory>

#include "game/screens/HeadlessGameScreens.h"
#include "game/screens/IGameScreens.h"
#include "kernel/di/DiContainer.h"
#include "platform/scene/Object.h"

namespace presentation {
class FilteredInputModule;
class MenuController;
class MenuProvider;
}  // namespace presentation

namespace quorvanta {

class GameScreens : public IGameScreens {
public:
    explicit GameScreens(kernel::DiContainer& container);

    IMainMenu* GetMainMenu() override;
    bool IsPopupOpen() const override;
    IRatePopup* GetRatePopup() override;
    IIdleEventNotificationPopup* GetIdleEventNotificationPopup() override;
    IBirdVideoPopup* GetBirdVideoPopup() override;
    IWelcomeBackPopup* GetWelcomeBackPopup() override;
    IEvolutionLoadingScreen* GetEvolutionLoadingScreen() override;
    IPrestigeLoadingScreen* GetPrestigeLoadingScreen() override;
    IArcaneLoadingScreen* GetArcaneLoadingScreen() override;
    IResearchPopup* GetResearchPopup() override;
    IEvolutionPopup* GetEvolutionPopup() override;
    IBuyFarmPopup* GetBuyFarmPopup() override;
    IShippingDepotPopup* GetShippingDepotPopup() override;
    ICropPopup* GetCropPopup() override;
    ISilosPopup* GetSilosPopup() override;
    IPrestigePopup* GetPrestigePopup() override;
    void ClearInputAllowedObject() override;

private:
    template <typename T>
    T* Menu(const char* name) const;
    // The loaded screen, else the stand-in.
    template <typename T, typename Contract>
    Contract* MenuOr(Contract* standIn) const;

    platform::Ref<presentation::MenuProvider> provider_;
    platform::Ref<presentation::MenuController> controller_;
    platform::Ref<presentation::FilteredInputModule> input_;
    HeadlessGameScreens standIns_;
};

}  // namespace quorvanta
