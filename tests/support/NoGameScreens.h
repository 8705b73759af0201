/*
 * Answers each screen and popup getter with null and reports no open popup, so the game code under
 * test takes its no-screen path; a derived fake overrides just the getters it wants to give a real
 * answer.
 */
#pragma once
// No screen loaded and no popup open: the base of the tests' screen fakes,
// which override the screens their test looks at.
#include "game/screens/IGameScreens.h"

namespace testsupport {

// Holds no state to link the answers: a fake that returns a popup from a getter must also override
// IsPopupOpen if that popup is to count as open, because the base keeps answering false.
struct NoGameScreens : quorvanta::IGameScreens {
    quorvanta::IMainMenu* GetMainMenu() override { return nullptr; }
    bool IsPopupOpen() const override { return false; }
    quorvanta::IRatePopup* GetRatePopup() override { return nullptr; }
    quorvanta::IIdleEventNotificationPopup* GetIdleEventNotificationPopup() override { return nullptr; }
    quorvanta::IBirdVideoPopup* GetBirdVideoPopup() override { return nullptr; }
    quorvanta::IWelcomeBackPopup* GetWelcomeBackPopup() override { return nullptr; }
    quorvanta::IEvolutionLoadingScreen* GetEvolutionLoadingScreen() override { return nullptr; }
    quorvanta::IPrestigeLoadingScreen* GetPrestigeLoadingScreen() override { return nullptr; }
    quorvanta::IArcaneLoadingScreen* GetArcaneLoadingScreen() override { return nullptr; }
    quorvanta::IResearchPopup* GetResearchPopup() override { return nullptr; }
    quorvanta::IEvolutionPopup* GetEvolutionPopup() override { return nullptr; }
    quorvanta::IBuyFarmPopup* GetBuyFarmPopup() override { return nullptr; }
    quorvanta::IShippingDepotPopup* GetShippingDepotPopup() override { return nullptr; }
    quorvanta::ICropPopup* GetCropPopup() override { return nullptr; }
    quorvanta::ISilosPopup* GetSilosPopup() override { return nullptr; }
    quorvanta::IPrestigePopup* GetPrestigePopup() override { return nullptr; }
    void ClearInputAllowedObject() override {}
};

}  // namespace testsupport
