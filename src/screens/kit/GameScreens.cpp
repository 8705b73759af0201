/*
 * Hands out the game's screens through their interfaces. The constructor takes what it needs from
 * the container, and each getter then asks the menu provider by name again on every call, so a
 * menu loaded later is found without any notice. Popups with a headless counterpart fall back to
 * it; the main menu, the rate popup and the three loading screens have no fallback here and come
 * back null.
 */
#include "screens/kit/GameScreens.h"

#include "presentation/FilteredInputModule.h"
#include "presentation/MenuController.h"
#include "presentation/MenuProvider.h"
#include "screens/dialogs/RatePopup.h"
#include "screens/hud/MainMenu.h"
#include "screens/loading/LoadingScreens.h"
#include "screens/production/CropPopup.h"
#include "screens/production/ResearchPopup.h"
#include "screens/production/ShippingDepotPopup.h"
#include "screens/production/SilosPopup.h"
#include "screens/progression/BuyFarmPopup.h"
#include "screens/progression/EvolutionPopup.h"
#include "screens/progression/PrestigePopup.h"
#include "screens/rewards/BirdVideoPopup.h"
#include "screens/liveevents/IdleEventNotificationPopup.h"
#include "screens/rewards/WelcomeBackPopup.h"

namespace quorvanta {

GameScreens::GameScreens(kernel::DiContainer& container) {
    standIns_.Inject(container);
    // Each of the three is optional: one that does not resolve leaves its reference empty, and the
    // methods that use it check for that.
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) provider_ = provider.get();
    if (auto controller = container.TryResolve<presentation::MenuController>()) controller_ = controller.get();
    if (auto input = container.TryResolve<presentation::FilteredInputModule>()) input_ = input.get();
}

// Null both when there is no provider and when the provider has no such menu at the moment, so
// callers need just one check.
template <typename T>
T* GameScreens::Menu(const char* name) const {
    auto* provider = provider_.Get();
    return provider ? provider->GetMenuNow<T>(name) : nullptr;
}

template <typename T, typename Contract>
Contract* GameScreens::MenuOr(Contract* standIn) const {
    T* menu = Menu<T>(T::kMenuName);
    return menu ? static_cast<Contract*>(menu) : standIn;
}

IBirdVideoPopup* GameScreens::GetBirdVideoPopup() {
    return MenuOr<BirdVideoPopup>(standIns_.GetBirdVideoPopup());
}
IIdleEventNotificationPopup* GameScreens::GetIdleEventNotificationPopup() {
    return MenuOr<IdleEventNotificationPopup>(standIns_.GetIdleEventNotificationPopup());
}
IWelcomeBackPopup* GameScreens::GetWelcomeBackPopup() {
    return MenuOr<WelcomeBackPopup>(standIns_.GetWelcomeBackPopup());
}
IEvolutionPopup* GameScreens::GetEvolutionPopup() { return MenuOr<EvolutionPopup>(standIns_.GetEvolutionPopup()); }
IBuyFarmPopup* GameScreens::GetBuyFarmPopup() { return MenuOr<BuyFarmPopup>(standIns_.GetBuyFarmPopup()); }
IPrestigePopup* GameScreens::GetPrestigePopup() { return MenuOr<PrestigePopup>(standIns_.GetPrestigePopup()); }

IMainMenu* GameScreens::GetMainMenu() { return Menu<MainMenu>(MainMenu::kMenuName); }

bool GameScreens::IsPopupOpen() const {
    auto* controller = controller_.Get();
    // Without a controller there is no popup queue to look at, which counts as no popup open.
    return controller && controller->PeekTopPopup();
}

IResearchPopup* GameScreens::GetResearchPopup() {
    if (auto* popup = Menu<ResearchPopup>(ResearchPopup::kMenuName)) return popup;
    return standIns_.GetResearchPopup();
}

IShippingDepotPopup* GameScreens::GetShippingDepotPopup() {
    if (auto* popup = Menu<ShippingDepotPopup>(ShippingDepotPopup::kMenuName)) return popup;
    return standIns_.GetShippingDepotPopup();
}

ICropPopup* GameScreens::GetCropPopup() {
    if (auto* popup = Menu<CropPopup>(CropPopup::kMenuName)) return popup;
    return standIns_.GetCropPopup();
}

ISilosPopup* GameScreens::GetSilosPopup() {
    if (auto* popup = Menu<SilosPopup>(SilosPopup::kMenuName)) return popup;
    return standIns_.GetSilosPopup();
}

IRatePopup* GameScreens::GetRatePopup() { return Menu<RatePopup>(RatePopup::kMenuName); }

IEvolutionLoadingScreen* GameScreens::GetEvolutionLoadingScreen() {
    return Menu<EvolutionLoadingScreen>(EvolutionLoadingScreen::kMenuName);
}

IPrestigeLoadingScreen* GameScreens::GetPrestigeLoadingScreen() {
    return Menu<PrestigeLoadingScreen>(PrestigeLoadingScreen::kMenuName);
}

IArcaneLoadingScreen* GameScreens::GetArcaneLoadingScreen() {
    return Menu<ArcaneLoadingScreen>(ArcaneLoadingScreen::kMenuName);
}

// Drops both objects the input filter holds, the one clickable normally and the one clickable
// without callbacks, so neither outlives the other.
void GameScreens::ClearInputAllowedObject() {
    if (auto* input = input_.Get()) {
        input->clickableObject.reset();
        input->clickableWithoutCallbackObjects.reset();
    }
}

}  // namespace quorvanta
