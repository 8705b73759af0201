/*
 * Ties the names used in scene files to the C++ classes and methods behind them.
 * RegisterScreensComponents is the single entry point: it registers the splash screen and a few
 * general components itself, then passes the same registry to one helper per group of screens. The
 * helpers keep no state and do not depend on each other's results. A new screen needs its header
 * included here, a Register call with its scene name, and a RegisterMethod call for each method
 * that scene data calls by name.
 */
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
#include "screens/gacha/GachaPanel.h"
#include "screens/gacha/GachaPrizeViews.h"
#include "screens/hud/FlyingResourceWidget.h"
#include "screens/hud/FpsWidget.h"
#include "screens/hud/InfoWidget.h"
#include "screens/hud/MainMenu.h"
#include "screens/hud/SetCanvasBounds.h"
#include "screens/kit/DIGameScreensInstaller.h"
#include "screens/loading/LoadingScreens.h"
#include "screens/production/CapacityBar.h"
#include "screens/production/CropPopup.h"
#include "screens/production/PremiumResearchPopup.h"
#include "screens/production/ResearchPopup.h"
#include "screens/production/ShippingDepotPopup.h"
#include "screens/production/SilosPopup.h"
#include "screens/production/StatsPopup.h"
#include "screens/progression/BuyFarmPopup.h"
#include "screens/progression/EvolutionPopup.h"
#include "screens/progression/PrestigePopup.h"
#include "screens/quests/QuestScreensComponents.h"
#include "screens/rewards/BirdVideoPopup.h"
#include "screens/rewards/MultiplyEarningsPopup.h"
#include "screens/rewards/WelcomeBackPopup.h"
#include "screens/settings/SettingsPopup.h"
#include "screens/shop/ShopComponents.h"
#include "screens/tutorial/QuorvantaTutorialController.h"
#include "screens/tutorial/TutorialScreens.h"

namespace quorvanta {

namespace {

// The string is the name in the scene file and the template argument is the class behind it. The
// compiler checks the class but not the string, so after renaming a class the string has to keep
// the spelling that the scenes use.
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
    // RegisterMethod needs no template argument, because the member pointer already carries the
    // class. The string again has to match scene data exactly; a typing error in it still
    // compiles.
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
    registry.RegisterMethod("OnSalesButtonClick", &MainMenu::OnSalesButtonClick);
    // This one belongs to InfoWidget, unlike the MainMenu methods above it.
    registry.RegisterMethod("OnClickBlockerClick", &InfoWidget::OnClickBlockerClick);
}

// LoginFailPopup and ForceUpdatePopup are registered one by one, while the SplashPopup base they
// share gets no entry here, since scenes name the concrete popups.
void RegisterDialogs(platform::ComponentRegistry& registry) {
    // The gacha classes live in the corebase namespace, but their scene names leave it out:
    // corebase::GachaPanel is registered as plain "GachaPanel".
    registry.Register<corebase::GachaPanel>("GachaPanel");
    registry.Register<corebase::IconGachaView>("IconGachaView");
    registry.Register<corebase::CharacterGachaView>("CharacterGachaView");
    registry.Register<LoginFailPopup>("LoginFailPopup");
    registry.Register<ForceUpdatePopup>("ForceUpdatePopup");
    registry.Register<LabelPopup>("LabelPopup");
    registry.Register<WaitPopup>("WaitPopup");
    registry.Register<RatePopup>("RatePopup");
    // Several popups register the same method name. The member pointer tells them apart, so
    // "OnAcceptButtonClick" goes with a different class on each line. A new popup with an accept
    // button needs a line of its own, as the ones here do not cover it.
    registry.RegisterMethod("OnAcceptButtonClick", &LoginFailPopup::OnAcceptButtonClick);
    registry.RegisterMethod("OnAcceptButtonClick", &ForceUpdatePopup::OnAcceptButtonClick);
    registry.RegisterMethod("OnAcceptButtonClick", &LabelPopup::OnAcceptButtonClick);
    registry.RegisterMethod("OnAcceptButtonClick", &RatePopup::OnAcceptButtonClick);
    registry.RegisterMethod("OnCancelButtonClick", &RatePopup::OnCancelButtonClick);
    // The cast spells out the signature, so the version of OnClose without parameters is taken
    // even if there are overloads. It also fixes the pointer's class as GachaPanel: the plain
    // address of a method inherited from a base class would have the base's type instead.
    registry.RegisterMethod("OnClose", static_cast<void (corebase::GachaPanel::*)()>(&corebase::GachaPanel::OnClose));
}

// Holds the loading screens between game phases, plus the capacity bar and the stats classes. The
// other production screens are in RegisterProductionPopups, so look in both places before adding
// one. No methods are registered here, only components.
void RegisterTransitionsAndProduction(platform::ComponentRegistry& registry) {
    registry.Register<EvolutionLoadingScreen>("EvolutionLoadingScreen");
    registry.Register<PrestigeLoadingScreen>("PrestigeLoadingScreen");
    registry.Register<ArcaneLoadingScreen>("ArcaneLoadingScreen");
    registry.Register<TimeMachineLoadingScreen>("TimeMachineLoadingScreen");
    registry.Register<CapacityBar>("CapacityBar");
    registry.Register<StatsPopup>("StatsPopup");
    registry.Register<StatWidget>("StatWidget");
}

// Here each popup is followed directly by its own methods, instead of all the classes first and
// the methods after them. Keep a popup and its methods together when moving or removing it, so
// that no method is left behind without its component.
void RegisterRewardsAndProgression(platform::ComponentRegistry& registry) {
    registry.Register<WelcomeBackPopup>("WelcomeBackPopup");
    registry.RegisterMethod("OnMultiplyButtonClick", &WelcomeBackPopup::OnMultiplyButtonClick);
    registry.RegisterMethod("OnPremiumMultiplyButtonClick", &WelcomeBackPopup::OnPremiumMultiplyButtonClick);
    registry.RegisterMethod("OnContinueButtonClick", &WelcomeBackPopup::OnContinueButtonClick);
    registry.Register<MultiplyEarningsPopup>("MultiplyEarningsPopup");
    registry.RegisterMethod("OnWatchMoreButtonClick", &MultiplyEarningsPopup::OnWatchMoreButtonClick);
    registry.RegisterMethod("OnClaimButtonClick", &MultiplyEarningsPopup::OnClaimButtonClick);
    registry.Register<BirdVideoPopup>("BirdVideoPopup");
    // BirdVideoPopup reuses the accept and cancel names that RegisterDialogs registers for other
    // popups; the class in the pointer keeps them separate.
    registry.RegisterMethod("OnAcceptButtonClick", &BirdVideoPopup::OnAcceptButtonClick);
    registry.RegisterMethod("OnCancelButtonClick", &BirdVideoPopup::OnCancelButtonClick);
    registry.Register<EvolutionPopup>("EvolutionPopup");
    registry.RegisterMethod("OnLeftArrowClick", &EvolutionPopup::OnLeftArrowClick);
    registry.RegisterMethod("OnRightArrowClick", &EvolutionPopup::OnRightArrowClick);
    registry.RegisterMethod("OnEvolveButtonClick", &EvolutionPopup::OnEvolveButtonClick);
    registry.Register<PrestigePopup>("PrestigePopup");
    // MainMenu registers "OnPrestigeButtonClick" too, in RegisterHud. The two lines lead to
    // different methods, so a change to one of them leaves the other button alone.
    registry.RegisterMethod("OnPrestigeButtonClick", &PrestigePopup::OnPrestigeButtonClick);
    registry.RegisterMethod("OnInfinitySeedsInfoButtonClick", &PrestigePopup::OnInfinitySeedsInfoButtonClick);
    registry.RegisterMethod("OnAncientSeedsInfoButtonClick", &PrestigePopup::OnAncientSeedsInfoButtonClick);
    registry.Register<BuyFarmPopup>("BuyFarmPopup");
    registry.RegisterMethod("OnBuildButtonClick", &BuyFarmPopup::OnBuildButtonClick);
    registry.Register<SettingsPopup>("SettingsPopup");
    registry.RegisterMethod("OnMusicButtonClick", &SettingsPopup::OnMusicButtonClick);
    registry.RegisterMethod("OnSfxButtonClick", &SettingsPopup::OnSfxButtonClick);
    registry.RegisterMethod("OnSocialConnectButtonClick", &SettingsPopup::OnSocialConnectButtonClick);
    registry.RegisterMethod("OnContactButtonClick", &SettingsPopup::OnContactButtonClick);
    registry.RegisterMethod("OnInfoButtonClick", &SettingsPopup::OnInfoButtonClick);
    registry.RegisterMethod("OnRestorePurchasesButtonClick", &SettingsPopup::OnRestorePurchasesButtonClick);
}

// Registers components only. If scene data is to call a tutorial method by name, that method needs
// a RegisterMethod line here first.
void RegisterTutorial(platform::ComponentRegistry& registry) {
    registry.Register<QuorvantaTutorialController>("QuorvantaTutorialController");
    registry.Register<TutorialDialogMenu>("TutorialDialogMenu");
    registry.Register<TutorialGoalMenu>("TutorialGoalMenu");
    registry.Register<TutorialLoadingScreen>("TutorialLoadingScreen");
    registry.Register<UITutorialArrowWidget>("UITutorialArrowWidget");
}

// Besides the popups themselves this lists their scrollers, cell views and widgets. Each has its
// own entry, because registering a popup names that one class and not the parts it is built from.
void RegisterProductionPopups(platform::ComponentRegistry& registry) {
    registry.Register<ResearchPopup>("ResearchPopup");
    registry.Register<ResearchesScroller>("ResearchesScroller");
    registry.Register<ResearchModeTabButton>("ResearchModeTabButton");
    registry.Register<ResearchCellView>("ResearchCellView");
    registry.Register<ManagerResearchCellView>("ManagerResearchCellView");
    registry.Register<ResearchTierCellView>("ResearchTierCellView");
    registry.Register<PremiumResearchPopup>("PremiumResearchPopup");
    registry.Register<PremiumResearchesScroller>("PremiumResearchesScroller");
    registry.Register<PremiumResearchRowCellView>("PremiumResearchRowCellView");
    registry.Register<PremiumDescriptionCellView>("PremiumDescriptionCellView");
    registry.Register<PremiumResearchWidget>("PremiumResearchWidget");
    registry.Register<CropPopup>("CropPopup");
    registry.Register<CropWidget>("CropWidget");
    registry.Register<ShippingDepotPopup>("ShippingDepotPopup");
    registry.Register<VehiclesScroller>("VehiclesScroller");
    registry.Register<VehicleCellView>("VehicleCellView");
    registry.Register<TruckCellView>("TruckCellView");
    registry.Register<SilosPopup>("SilosPopup");
    // Of the classes in this function, only SilosPopup and ShippingDepotPopup have methods
    // registered by name.
    registry.RegisterMethod("OnBuildSiloButtonClick", &SilosPopup::OnBuildSiloButtonClick);
    registry.RegisterMethod("OnBuyLicenseButtonClick", &SilosPopup::OnBuyLicenseButtonClick);
    registry.RegisterMethod("OnMaxCapacityInfoButtonClick", &ShippingDepotPopup::OnMaxCapacityInfoButtonClick);
}

}  // namespace

// Call this with the registry before loading scenes that use these names. A helper missing from
// the list below would leave its whole group unregistered, even though its code is present.
void RegisterScreensComponents(platform::ComponentRegistry& registry) {
    registry.Register<SplashScreen>("SplashScreen");
    registry.RegisterMethod("OnEnterButtonClick", &SplashScreen::OnEnterButtonClick);
    registry.Register<TaskRefreshSplashScreen>("TaskRefreshSplashScreen");
    registry.Register<TabButton>("TabButton");
    registry.Register<DIGameScreensInstaller>("DIGameScreensInstaller");
    RegisterHud(registry);
    RegisterDialogs(registry);
    RegisterTransitionsAndProduction(registry);
    RegisterRewardsAndProgression(registry);
    RegisterProductionPopups(registry);
    // The shop and quest groups are registered by functions declared in their own headers, so new
    // shop or quest components belong there and not in the helpers above.
    RegisterShopComponents(registry);
    RegisterTutorial(registry);
    RegisterQuestScreens(registry);
}

}  // namespace quorvanta
