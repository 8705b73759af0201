/*
 * Fills the component registry with the types and handler methods that scenes refer to by name.
 * One call registers the overlay and the self-tests, then passes the same registry on to the
 * template game's screens, so the caller needs no second call. Each entry pairs a string literal
 * with a type or a member pointer, and the compiler cannot check that the two belong together.
 * Where a class has handlers, its type is registered ahead of its methods. Nothing is stored here:
 * all results land in the registry the caller passes in.
 */
#include "devtools/DevtoolsComponents.h"

#include "devtools/overlay/GameEditor.h"
#include "devtools/selftests/AccountCallSelfTests.h"
#include "devtools/selftests/AnalyticsSelfTests.h"
#include "devtools/selftests/BuildingSelfTests.h"
#include "devtools/selftests/BundleSelfTests.h"
#include "devtools/selftests/TestBundleProvider.h"
#include "devtools/selftests/Benches.h"
#include "devtools/selftests/ChildWarehouses.h"
#include "devtools/selftests/ExpirablePartialListSelfTests.h"
#include "devtools/selftests/GachaSelfTests.h"
#include "devtools/selftests/InventoryCallSelfTests.h"
#include "devtools/selftests/JsonSelfTests.h"
#include "devtools/selftests/MessageBusIntegrationTest.h"
#include "devtools/selftests/QuestsSelfTest.h"
#include "devtools/selftests/QuestsTestViews.h"
#include "devtools/selftests/PurchaseCallSelfTests.h"
#include "devtools/selftests/ResourceCallSelfTests.h"
#include "devtools/selftests/SalesSelfTests.h"
#include "devtools/selftests/SceneInjectionCheck.h"
#include "devtools/selftests/SeasonsSelfTest.h"
#include "devtools/selftests/StatisticsSelfTests.h"
#include "devtools/selftests/TaskManagerSelfTests.h"
#include "devtools/selftests/TestInBox.h"
#include "devtools/selftests/TestItem.h"
#include "devtools/selftests/TestGameData.h"
#include "devtools/selftests/TestGameDataUpdateOnlyChanged.h"
#include "devtools/template/CityBuildingMenu.h"
#include "devtools/template/ControllerViewDemo.h"
#include "devtools/template/InventoryScreen.h"
#include "devtools/template/TemplateScreens.h"
#include <utility>

#include "platform/scene/ComponentRegistry.h"

namespace devtools {

// A new component needs its header included above and a Register line of its own. The string is
// what scene files hold, so a C++ class can be renamed while its string stays as it is, but
// changing the string cuts off the scenes that still use the old one.
void RegisterDevtoolsComponents(platform::ComponentRegistry& registry) {
    // These three depend on each other. DIGameEditorInstaller binds the layout settings,
    // GameEditor takes them in Inject and hosts the pages, and GameEditorRegister hands it the
    // pages in Start. Without the bound settings the overlay logs an error and hides itself as
    // soon as it is shown.
    registry.Register<GameEditor>("GameEditor");
    registry.Register<DIGameEditorInstaller>("DIGameEditorInstaller");
    registry.Register<GameEditorRegister>("GameEditorRegister");
    registry.Register<TestSerializeJson>("TestSerializeJson");
    registry.Register<TestDeserializeJson>("TestDeserializeJson");
    registry.Register<TestPopulateJson>("TestPopulateJson");
    // This type differs by one letter from TestDeserializeJson two lines up. They are separate
    // classes, so check both the string and the template argument when editing either.
    registry.Register<TestDeserializerJson>("TestDeserializerJson");
    registry.Register<TestGameAnalytics>("TestGameAnalytics");
    registry.Register<TestAppsFlyer>("TestAppsFlyer");
    registry.Register<TestGameAnalyticsResourceNames>("TestGameAnalyticsResourceNames");
    registry.Register<TestVideoSystem>("TestVideoSystem");
    // The string is the bare method name with no class in it; the class is carried only by the
    // type of the member pointer. Taking that pointer needs the full class definition, so a
    // forward declaration of TestVideoSystem would not be enough.
    registry.RegisterMethod("OnPreloadVideoButtonClick", &TestVideoSystem::OnPreloadVideoButtonClick);
    registry.RegisterMethod("OnShowVideoButtonClick", &TestVideoSystem::OnShowVideoButtonClick);
    registry.Register<DIChildWarehousesInstaller>("DIChildWarehousesInstaller");
    registry.Register<TestChildBuildingWarehouseTask>("TestChildBuildingWarehouseTask");
    registry.Register<TestGameData>("TestGameData");
    registry.Register<TestAssertions>("TestAssertions");
    // The braced list becomes a std::initializer_list, which needs every element to have the same
    // type. The pair decays each literal to const char*, so names of different lengths still
    // match, and the six methods must share one signature. A handler with other parameters, or an
    // overloaded one, would not compile in this list and needs its own RegisterMethod line.
    for (auto [name, method] : {std::pair{"OnAssertButton01Clicked", &TestAssertions::OnAssertButton01Clicked},
                                std::pair{"OnAssertButton02Clicked", &TestAssertions::OnAssertButton02Clicked},
                                std::pair{"OnAssertButton03Clicked", &TestAssertions::OnAssertButton03Clicked},
                                std::pair{"OnAssertButton04Clicked", &TestAssertions::OnAssertButton04Clicked},
                                std::pair{"OnAssertButton05Clicked", &TestAssertions::OnAssertButton05Clicked},
                                std::pair{"OnAssertButton06Clicked", &TestAssertions::OnAssertButton06Clicked}})
        registry.RegisterMethod(name, method);
    registry.Register<TestAudioSystem>("TestAudioSystem");
    registry.Register<AnimalView>("AnimalView");
    registry.Register<CatView>("CatView");
    registry.Register<LaserView>("LaserView");
    registry.Register<AnimalsController>("AnimalsController");
    registry.Register<LaserController>("LaserController");
    registry.Register<DIAnimalsInstaller>("DIAnimalsInstaller");
    registry.Register<TestPooledController>("TestPooledController");
    // DoTest and FreeAllViews say nothing about their class, so another component may well want
    // the same names. The member pointer is what ties these entries to TestPooledController.
    registry.RegisterMethod("DoTest", &TestPooledController::DoTest);
    registry.RegisterMethod("FreeAllViews", &TestPooledController::FreeAllViews);
    registry.Register<SceneInstallerForTest>("SceneInstallerForTest");
    registry.Register<RetrieveServiceSecondScene>("RetrieveServiceSecondScene");
    registry.Register<DITestStatisticsInstaller>("DITestStatisticsInstaller");
    registry.Register<TestBasicStatistic>("TestBasicStatistic");
    registry.Register<TestComplexStatistic>("TestComplexStatistic");
    registry.Register<TestNegativeStatistic>("TestNegativeStatistic");
    registry.Register<DIQuestsTestInstaller>("DIQuestsTestInstaller");
    registry.Register<TestLoadQuests>("TestLoadQuests");
    registry.Register<QuestView>("QuestView");
    registry.Register<QuestsGroupView>("QuestsGroupView");
    registry.Register<QuestController>("QuestController");
    registry.Register<QuestsGroupController>("QuestsGroupController");
    registry.Register<QuestsMenu>("QuestsMenu");
    registry.Register<TaskLoadQuestsExample>("TaskLoadQuestsExample");
    registry.Register<MessageBusIntegrationTest>("MessageBusIntegrationTest");
    registry.Register<MessageBusTester>("MessageBusTester");
    registry.Register<TestTask>("TestTask");
    registry.Register<TestTaskCacheable>("TestTaskCacheable");
    registry.Register<TestTaskCacheableDefault>("TestTaskCacheableDefault");
    registry.Register<TestTaskManager>("TestTaskManager");
    registry.Register<TestTaskManagerCacheable>("TestTaskManagerCacheable");
    // This installer and DiTestSalesInstaller are spelled with "Di", while the other prefixed
    // installers here use "DI". The strings follow the class names letter for letter, so do not
    // even out the spelling in the string alone.
    registry.Register<DiExpirablePartialListTestInstaller>("DiExpirablePartialListTestInstaller");
    registry.Register<TestExpirablePartialListAddition>("TestExpirablePartialListAddition");
    registry.Register<TestExpirablePartialListCreation>("TestExpirablePartialListCreation");
    registry.Register<TestExpirablePartialListRemoval>("TestExpirablePartialListRemoval");
    registry.Register<TestExpirablePartialListExpiration>("TestExpirablePartialListExpiration");
    registry.Register<TestRegisterCall>("TestRegisterCall");
    registry.Register<TestUpdateNickCall>("TestUpdateNickCall");
    registry.Register<TestUpdateTokenCall>("TestUpdateTokenCall");
    registry.Register<TestGeoIp>("TestGeoIp");
    registry.Register<TestEchoCall>("TestEchoCall");
    registry.Register<TestMaxTries>("TestMaxTries");
    registry.Register<TestRegisterAndSubscribeResources>("TestRegisterAndSubscribeResources");
    registry.Register<TestProgressCall>("TestProgressCall");
    registry.Register<TestFillWarehouseCall>("TestFillWarehouseCall");
    registry.Register<TestBuyResourceWithPremium>("TestBuyResourceWithPremium");
    registry.Register<CallCharacterTest>("CallCharacterTest");
    registry.Register<CharacterEvolveTest>("CharacterEvolveTest");
    registry.Register<TestInAppCall>("TestInAppCall");
    registry.Register<TestInGameCall>("TestInGameCall");
    registry.Register<TestInventory>("TestInventory");
    registry.Register<TestUpgradeItem>("TestUpgradeItem");
    registry.Register<TestItem>("TestItem");
    registry.Register<TestCallCreate>("TestCallCreate");
    registry.Register<TestBuilding>("TestBuilding");
    registry.Register<TestSpinCall>("TestSpinCall");
    registry.Register<TestGachaSpin>("TestGachaSpin");
    registry.Register<TestInBox>("TestInBox");
    registry.Register<TestGameDataUpdateOnlyChanged>("TestGameDataUpdateOnlyChanged");
    registry.Register<DiTestSalesInstaller>("DiTestSalesInstaller");
    registry.Register<TestSalesStoreStarter>("TestSalesStoreStarter");
    registry.Register<TestPurchaseSale>("TestPurchaseSale");
    registry.Register<TestSequencePurchaseSale>("TestSequencePurchaseSale");
    registry.Register<DITestSeasonsInstaller>("DITestSeasonsInstaller");
    registry.Register<TestSeasonsLoad>("TestSeasonsLoad");
    registry.Register<TestBundles>("TestBundles");
    registry.Register<TestBundleProvider>("TestBundleProvider");
    registry.Register<AtlasBundleTester>("AtlasBundleTester");
    // Control passes to the function defined below, so its declaration has to come from an
    // included header. Dropping this call would leave the template screens and their handlers out
    // of the registry, since nothing above registers them.
    RegisterTemplateScreens(registry);
}

// The template game's sample screens and their handlers.
void RegisterTemplateScreens(platform::ComponentRegistry& registry) {
    // Types come first in each block and their handlers after them. The blocks are split by
    // screen: menus and notifications, then city buildings, then the inventory.
    registry.Register<LevelCellView>("LevelCellView");
    registry.Register<LevelMenu>("LevelMenu");
    // The string uses a dot where C++ writes the scope operator. It is the one entry whose string
    // carries a namespace, so the plain name "MainMenu" is not registered here.
    registry.Register<ui::MainMenu>("ui.MainMenu");
    registry.Register<SettingsMenu>("SettingsMenu");
    registry.Register<GameTemplateMenu>("GameTemplateMenu");
    registry.Register<UINotificationController>("UINotificationController");
    // "Initialize" is registered for four classes in this function: LevelMenu, ui::MainMenu,
    // CityBuildingMenu and InventoryMenu. "OnCellViewClick" is likewise shared by LevelCellView
    // and BuildingCellView. A handler name is therefore not unique by itself, and each class needs
    // its own line even when the string is already present.
    registry.RegisterMethod("Initialize", &LevelMenu::Initialize);
    registry.RegisterMethod("OnCellViewClick", &LevelCellView::OnCellViewClick);
    registry.RegisterMethod("Initialize", &ui::MainMenu::Initialize);
    registry.RegisterMethod("OnVideoAdsButtonClick", &ui::MainMenu::OnVideoAdsButtonClick);
    // This name ends in "Clicked" while the handler above it ends in "Click". Both strings copy
    // the method names exactly.
    registry.RegisterMethod("OnSalesButtonClicked", &ui::MainMenu::OnSalesButtonClicked);
    registry.RegisterMethod("OnGameEvent", &UINotificationController::OnGameEvent);

    registry.Register<BuildingCellView>("BuildingCellView");
    registry.Register<CityBuildingMenu>("CityBuildingMenu");
    registry.RegisterMethod("OnCellViewClick", &BuildingCellView::OnCellViewClick);
    // As with the assertion buttons, all nine entries must have one pointer type. That also means
    // each method has to be declared in CityBuildingMenu itself: a pointer to an inherited method
    // has the base class in its type and would break the deduction of the list.
    for (auto [name, method] : {std::pair{"Initialize", &CityBuildingMenu::Initialize},
                                std::pair{"OnCreateButtonClick", &CityBuildingMenu::OnCreateButtonClick},
                                std::pair{"OnCreateInstantlyButtonClick", &CityBuildingMenu::OnCreateInstantlyButtonClick},
                                std::pair{"OnBuildButtonClick", &CityBuildingMenu::OnBuildButtonClick},
                                std::pair{"OnBuildInstantlyButtonClick", &CityBuildingMenu::OnBuildInstantlyButtonClick},
                                std::pair{"OnCancelButtonClick", &CityBuildingMenu::OnCancelButtonClick},
                                std::pair{"OnFinishBuildInstantlyButtonClick",
                                          &CityBuildingMenu::OnFinishBuildInstantlyButtonClick},
                                std::pair{"OnBoostProductionButtonClick", &CityBuildingMenu::OnBoostProductionButtonClick},
                                std::pair{"OnCollectResourcesButtonClick",
                                          &CityBuildingMenu::OnCollectResourcesButtonClick}})
        registry.RegisterMethod(name, method);

    registry.Register<InventoryMenu>("InventoryMenu");
    registry.Register<InventoryWidget>("InventoryWidget");
    registry.Register<InventorySlotWidget>("InventorySlotWidget");
    registry.Register<InventoryItemWidget>("InventoryItemWidget");
    registry.Register<ItemInfoWidget>("ItemInfoWidget");
    registry.Register<RemoveItemSlotWidget>("RemoveItemSlotWidget");
    // Of the six inventory types, only InventoryMenu and InventoryWidget have handlers registered.
    // Registering a type does not name its methods here, so a handler added to one of the slot or
    // item widgets needs a RegisterMethod line as well.
    registry.RegisterMethod("Initialize", &InventoryMenu::Initialize);
    registry.RegisterMethod("Refresh", &InventoryWidget::Refresh);
}

}  // namespace devtools
