#include "devtools/DevtoolsComponents.h"

#include "devtools/selftests/AnalyticsSelfTests.h"
#include "devtools/selftests/Benches.h"
#include "devtools/selftests/ChildWarehouses.h"
#include "devtools/selftests/ExpirablePartialListSelfTests.h"
#include "devtools/selftests/JsonSelfTests.h"
#include "devtools/selftests/MessageBusIntegrationTest.h"
#include "devtools/selftests/SceneInjectionCheck.h"
#include "devtools/selftests/TaskManagerSelfTests.h"
#include "devtools/selftests/TestGameData.h"
#include "devtools/template/ControllerViewDemo.h"
#include <utility>

#include "platform/scene/ComponentRegistry.h"

namespace devtools {

void RegisterDevtoolsComponents(platform::ComponentRegistry& registry) {
    registry.Register<TestSerializeJson>("TestSerializeJson");
    registry.Register<TestDeserializeJson>("TestDeserializeJson");
    registry.Register<TestPopulateJson>("TestPopulateJson");
    registry.Register<TestDeserializerJson>("TestDeserializerJson");
    registry.Register<TestGameAnalytics>("TestGameAnalytics");
    registry.Register<TestAppsFlyer>("TestAppsFlyer");
    registry.Register<TestVideoSystem>("TestVideoSystem");
    registry.RegisterMethod("OnPreloadVideoButtonClick", &TestVideoSystem::OnPreloadVideoButtonClick);
    registry.RegisterMethod("OnShowVideoButtonClick", &TestVideoSystem::OnShowVideoButtonClick);
    registry.Register<DIChildWarehousesInstaller>("DIChildWarehousesInstaller");
    registry.Register<TestChildBuildingWarehouseTask>("TestChildBuildingWarehouseTask");
    registry.Register<TestGameData>("TestGameData");
    registry.Register<TestAssertions>("TestAssertions");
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
    registry.RegisterMethod("DoTest", &TestPooledController::DoTest);
    registry.RegisterMethod("FreeAllViews", &TestPooledController::FreeAllViews);
    registry.Register<SceneInstallerForTest>("SceneInstallerForTest");
    registry.Register<RetrieveServiceSecondScene>("RetrieveServiceSecondScene");
    registry.Register<MessageBusIntegrationTest>("MessageBusIntegrationTest");
    registry.Register<MessageBusTester>("MessageBusTester");
    registry.Register<TestTask>("TestTask");
    registry.Register<TestTaskCacheable>("TestTaskCacheable");
    registry.Register<TestTaskCacheableDefault>("TestTaskCacheableDefault");
    registry.Register<TestTaskManager>("TestTaskManager");
    registry.Register<TestTaskManagerCacheable>("TestTaskManagerCacheable");
    registry.Register<DiExpirablePartialListTestInstaller>("DiExpirablePartialListTestInstaller");
    registry.Register<TestExpirablePartialListAddition>("TestExpirablePartialListAddition");
    registry.Register<TestExpirablePartialListCreation>("TestExpirablePartialListCreation");
    registry.Register<TestExpirablePartialListRemoval>("TestExpirablePartialListRemoval");
}

}  // namespace devtools
