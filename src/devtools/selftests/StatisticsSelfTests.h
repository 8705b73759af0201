#pragma once
// The self-tests of the statistics counters (scene "TestStatistics"): each
// plants the counter "KILLED_KRELLIX" at 0 in the player state, adds through
// the service and reads it back. A counter only the player state holds is
// read and raised all the same; additions accumulate in the record; a
// negative amount changes nothing.
#include <memory>

#include "data/Statistic.h"
#include "devtools/selftests/Test.h"
#include "kernel/di/Installer.h"

namespace corebase {
class IGameDynamicModel;
class IStatisticsProvider;
}  // namespace corebase

namespace devtools {

// The static and dynamic data containers of the template game (the dynamic
// one under "localplayer") and the progress warehouse, each as one instance.
class DITestStatisticsInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

class StatisticSelfTest : public Test {
public:
    static constexpr const char* kStatistic = "KILLED_KRELLIX";
    void Inject(kernel::DiContainer& container) override;

protected:
    void SetupData() override;
    int Read() const;
    void Add(int amount);
    // Asserts the counter reads `expected`, with "Expected <v>, received <read>".
    void Check(int expected);

    std::shared_ptr<corebase::IGameDynamicModel> _gameDynamicModel;
    std::shared_ptr<corebase::IStatisticsProvider> _statisticsProvider;
    std::shared_ptr<corebase::Statistic::Factory> _statisticsFactory;  // taken, not used
};

class TestBasicStatistic : public StatisticSelfTest {
protected:
    void DoTest() override;

private:
    void AddOne();
};

class TestComplexStatistic : public StatisticSelfTest {
protected:
    void DoTest() override;
};

class TestNegativeStatistic : public StatisticSelfTest {
protected:
    void DoTest() override;
};

}  // namespace devtools
