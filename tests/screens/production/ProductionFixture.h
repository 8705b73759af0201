#pragma once
// The shipped production popups (menu scene "Production") over a running
// farm game: the popups injected from the screens' container with a
// preference store, played by the UI test driver. The game stands still
// (debug pause), so money changes only by the purchases.
#include <memory>
#include <string>

#include "ScreensFixture.h"
#include "platform/device/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "platform/text/TestLocalization.h"
#include "screens/production/CropPopup.h"
#include "screens/production/PremiumResearchPopup.h"
#include "screens/production/ResearchPopup.h"
#include "screens/production/ShippingDepotPopup.h"
#include "screens/production/SilosPopup.h"

namespace screenstest {

class ProductionFixture : public ScreensFixture {
protected:
    ProductionFixture() {
        ResearchCellView::ResetSharedColors();
        ResearchModeTabButton::ResetSharedColors();
        CropWidget::ResetSharedColors();
        VehicleWidgetBase::ResetSharedColors();
        SilosPopup::ResetSharedLook();
        PremiumResearchWidget::ResetSharedColors();
    }

    // Starts the game on the farms with that money and loads the popups.
    void Begin(std::vector<SaveFarmModel> farms, double money) {
        Start(std::move(farms), money);
        game->isDebugPaused = true;
        BindGame();
        container->BindInstance<platform::IPreferenceStore>(prefs);
        LoadMenus("Production");
    }

    template <typename Popup>
    Popup& Open(const char* name, FarmModel* farm = nullptr) {
        auto* popup = Menu<Popup>(name);
        EXPECT_NE(popup, nullptr) << name;
        if constexpr (requires { popup->SetFarmModel(*farm); })
            if (farm) popup->SetFarmModel(*farm);
        popup->Show();
        Step(3);
        return *popup;
    }
    void Close(presentation::BasicMenu& popup) {
        popup.Hide();
        Step(30);
    }
    double& Money() { return Model().currentMoney; }

    std::shared_ptr<platform::MemoryPreferenceStore> prefs = std::make_shared<platform::MemoryPreferenceStore>();
    platform::TestLocalization texts;
    platform::LocalizationService::Scope useTexts{texts};
};

}  // namespace screenstest
