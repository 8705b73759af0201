#include "screens/ScreensComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "screens/ForceUpdatePopup.h"
#include "screens/LoginFailPopup.h"
#include "screens/SplashScreen.h"
#include "screens/TabButton.h"
#include "screens/TaskRefreshSplashScreen.h"
#include "screens/dialogs/LabelPopup.h"
#include "screens/dialogs/RatePopup.h"
#include "screens/dialogs/WaitPopup.h"
#include "screens/hud/FlyingResourceWidget.h"
#include "screens/hud/FpsWidget.h"
#include "screens/hud/InfoWidget.h"
#include "screens/hud/MainMenu.h"
#include "screens/hud/SetCanvasBounds.h"
#include "screens/kit/DIGameScreensInstaller.h"
#include "screens/loading/LoadingScreens.h"
#include "screens/production/CapacityBar.h"
#include "screens/production/StatsPopup.h"
#include "screens/quests/QuestScreensComponents.h"

namespace quorvanta {

namespace {

void RegisterHud(platform::ComponentRegistry& registry) {
    registry.Register<MainMenu>("MainMenu");
    registry.Register<PlantBarWidget>("PlantBarWidget");
    registry.Register<TapBonusWidget>("TapBonusWidget");
    registry.Register<BoosterBonusWidget>("BoosterBonusWidget");
    registry.Register<FullWarningWidget>("FullWarningWidget");
    registry.Register<QuestSign>("QuestSign");
    registry.Register<QuestInfoWidget>("QuestInfoWidget");
    registry.Register<InfoWidget>("InfoWidget");
    registry.Register<BirdGiftWidget>("BirdGiftWidget");
    registry.Register<FlyingResourceWidget>("FlyingResourceWidget");
    registry.Register<FpsWidget>("FpsWidget");
    registry.Register<SetCanvasBounds>("SetCanvasBounds");
    registry.Register<SaleButtonWidget>("SaleButtonWidget");
    registry.RegisterMethod("OnShopButtonClick", &MainMenu::OnShopButtonClick);
    registry.RegisterMethod("OnSettingsButtonClick", &MainMenu::OnSettingsButtonClick);
    registry.RegisterMethod("OnPrestigeButtonClick", &MainMenu::OnPrestigeButtonClick);
    registry.RegisterMethod("OnQuestButtonClick", &MainMenu::OnQuestButtonClick);
    registry.RegisterMethod("OnVideoButtonClick", &MainMenu::OnVideoButtonClick);
    registry.RegisterMethod("OnPremiumResearchButtonClick", &MainMenu::OnPremiumResearchButtonClick);
    registry.RegisterMethod("OnResearchButtonClick", &MainMenu::OnResearchButtonClick);
    registry.RegisterMethod("OnBoosterInventoryButtonClick", &MainMenu::OnBoosterInventoryButtonClick);
    registry.RegisterMethod("OnIdleEventButtonClick", &MainMenu::OnIdleEventButtonClick);
    registry.RegisterMethod("OnMedalsButtonClick", &MainMenu::OnMedalsButtonClick);
    registry.RegisterMethod("OnGooglePlayButtonClick", &MainMenu::OnGooglePlayButtonClick);
    registry.RegisterMethod("OnClickBlockerClick", &InfoWidget::OnClickBlockerClick);
}

void RegisterDialogs(platform::ComponentRegistry& registry) {
    registry.Register<LoginFailPopup>("LoginFailPopup");
    registry.Register<ForceUpdatePopup>("ForceUpdatePopup");
    registry.Register<LabelPopup>("LabelPopup");
    registry.Register<WaitPopup>("WaitPopup");
    registry.Register<RatePopup>("RatePopup");
    registry.RegisterMethod("OnAcceptButtonClick", &LoginFailPopup::OnAcceptButtonClick);
    registry.RegisterMethod("OnAcceptButtonClick", &ForceUpdatePopup::OnAcceptButtonClick);
    registry.RegisterMethod("OnAcceptButtonClick", &LabelPopup::OnAcceptButtonClick);
    registry.RegisterMethod("OnAcceptButtonClick", &RatePopup::OnAcceptButtonClick);
    registry.RegisterMethod("OnCancelButtonClick", &RatePopup::OnCancelButtonClick);
}

void RegisterTransitionsAndProduction(platform::ComponentRegistry& registry) {
    registry.Register<EvolutionLoadingScreen>("EvolutionLoadingScreen");
    registry.Register<PrestigeLoadingScreen>("PrestigeLoadingScreen");
    registry.Register<ArcaneLoadingScreen>("ArcaneLoadingScreen");
    registry.Register<TimeMachineLoadingScreen>("TimeMachineLoadingScreen");
    registry.Register<CapacityBar>("CapacityBar");
    registry.Register<StatsPopup>("StatsPopup");
    registry.Register<StatWidget>("StatWidget");
}

}  // namespace

void RegisterScreensComponents(platform::ComponentRegistry& registry) {
    registry.Register<SplashScreen>("SplashScreen");
    registry.RegisterMethod("OnEnterButtonClick", &SplashScreen::OnEnterButtonClick);
    registry.Register<TaskRefreshSplashScreen>("TaskRefreshSplashScreen");
    registry.Register<TabButton>("TabButton");
    registry.Register<DIGameScreensInstaller>("DIGameScreensInstaller");
    RegisterHud(registry);
    RegisterDialogs(registry);
    RegisterTransitionsAndProduction(registry);
    RegisterQuestScreens(registry);
}

}  // namespace quorvanta
