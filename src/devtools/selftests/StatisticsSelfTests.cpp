/*
 * Checks the progress counters by adding through IStatisticsProvider and reading back through it.
 * The installer supplies the data containers, Inject takes the model and the service, SetupData
 * plants a record at 0, and DoTest then works on it through Add and Check. Each DoTest first
 * checks for 0, so a wrong starting value shows before anything is added.
 */
#include "devtools/selftests/StatisticsSelfTests.h"

#include "data/DataInstallers.h"
#include "data/GameDataContainers.h"
#include "data/IGameDynamicModel.h"
#include "data/Statistic.h"
#include "data/StatisticsDynamicModel.h"
#include "data/Warehouses.h"
#include "devtools/selftests/IntegrationTest.h"
#include "liveops/statistics/StatisticsSystem.h"

namespace devtools {

void DITestStatisticsInstaller::InstallBindings(kernel::DiContainer& container) {
    Game::DIGameDataInstaller().InstallBindings(container);
    container.Bind<corebase::IWarehouse<corebase::Progress>>().To<corebase::ProgressWarehouse>().AsSingle();
}

void StatisticSelfTest::Inject(kernel::DiContainer& container) {
    _gameDynamicModel = container.Resolve<corebase::IGameDynamicModel>("localplayer");
    _statisticsProvider = container.Resolve<corebase::IStatisticsProvider>();
    _statisticsFactory = container.Resolve<corebase::Statistic::Factory>();
}

void StatisticSelfTest::SetupData() {
    auto record = std::make_shared<corebase::StatisticsDynamicModel>();
    record->id = kStatistic;
    record->int_value = 0;
    record->string_value = "";
    // Planted straight in the player state, not through the service being tested.
    _gameDynamicModel->SetStatistic(kStatistic, record);
}

int StatisticSelfTest::Read() const { return _statisticsProvider->GetProgressValue(kStatistic, 0); }

void StatisticSelfTest::Add(int amount) { _statisticsProvider->AddProgress(kStatistic, amount); }

void StatisticSelfTest::Check(int expected) {
    const int value = Read();
    IntegrationTest::Assert(value == expected,
                            "Expected " + std::to_string(expected) + ", received " + std::to_string(value));
}

void TestBasicStatistic::AddOne() { Add(1); }

void TestBasicStatistic::DoTest() {
    Check(0);
    AddOne();
    Check(1);
    IntegrationTest::Pass();
}

void TestComplexStatistic::DoTest() {
    Check(0);
    Add(5);
    Check(5);
    // 5 + 1 = 6 shows that a second amount adds to the first; replacing it would give 1.
    Add(1);
    Check(6);
    IntegrationTest::Pass();
}

void TestNegativeStatistic::DoTest() {
    Check(0);
    Add(5);
    Check(5);
    // Applied, this would bring the counter to 0; ignored, it leaves 5.
    Add(-5);
    Check(5);
    IntegrationTest::Pass();
}

}  // namespace devtools
