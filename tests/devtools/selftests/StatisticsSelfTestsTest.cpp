// The statistics self-tests catch a service that subtracts negative amounts
// or replaces instead of adding.
#include "devtools/selftests/StatisticsSelfTests.h"

#include <gtest/gtest.h>

#include "AllComponents.h"
#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "data/IGameDynamicModel.h"
#include "data/StatisticsDynamicModel.h"
#include "devtools/selftests/SelfTestDeclarations.h"
#include "devtools/selftests/SelfTestRunner.h"
#include "liveops/statistics/StatisticsSystem.h"
#include "platform/scene/ComponentRegistry.h"

namespace devtools {
namespace {

// Reads the player state's record; adds or sets as its mode says.
class FaultyStatistics : public corebase::IStatisticsProvider {
public:
    // Subtracts goes wrong on negative amounts alone, Replaces on positive ones that follow an
    // earlier amount. Each therefore passes a self-test that does not exercise its fault.
    enum class Fault { Subtracts, Replaces };
    FaultyStatistics(std::shared_ptr<corebase::IGameDynamicModel> model, Fault fault) : model_(std::move(model)), fault_(fault) {}
    // Returns false and changes nothing when the model has no record for the id.
    bool AddProgress(const std::string& id, int amount) override {
        auto record = model_->GetStatistic(id);
        if (!record) return false;
        // Subtracts adds the amount with its sign: a record at 5 given -5 drops to 0. Replaces
        // takes a positive amount as the new value, so 5 given 1 becomes 1, and leaves the record
        // alone for zero or less.
        record->int_value = fault_ == Fault::Subtracts ? record->int_value + amount
                                                       : (amount > 0 ? amount : record->int_value);
        return true;
    }
    // Asks the model again instead of keeping a count here, so it reports what AddProgress wrote.
    // The default is returned only when there is no record.
    int GetProgressValue(const std::string& id, int defaultValue) override {
        auto record = model_->GetStatistic(id);
        return record ? record->int_value : defaultValue;
    }
    std::string GetProgressValueAsString(const std::string&, const std::string& d) override { return d; }
    std::string GetProgressMessage(const std::string&, const std::string& d) override { return d; }

private:
    std::shared_ptr<corebase::IGameDynamicModel> model_;
    Fault fault_;
};

// The fault is a template parameter because components are registered as a type under a name,
// which leaves no place for a constructor argument. Each fault thus becomes an installer type of
// its own.
template <FaultyStatistics::Fault F>
class DIFaultyStatisticsInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override {
        container.Bind<corebase::Statistic::Factory>().AsSingle();
        container.BindFactory<corebase::IStatisticsProvider>(
            [](kernel::DiContainer& c) {
                // The model is resolved inside the factory, when the service is created, and not
                // while the bindings are being installed.
                return std::make_shared<FaultyStatistics>(c.Resolve<corebase::IGameDynamicModel>("localplayer"), F);
            },
            true);
    }
};

// Runs one statistics self-test in a scene written for the occasion, with the named installer
// supplying the statistics service. The installer must be one of the names registered below.
SelfTestRun RunWith(const std::string& installer, const std::string& test) {
    testsupport::TempContent content;
    // The installer's name is spliced into the JSON as a component type. The file name has to
    // match the scene name passed to the runner at the end.
    content.Write("scenes/TestStatistics.json",
                  R"({"objects": [{"name": "SceneContext", "components": [{"type": "SceneContext"}, {"type": "DIJsonInstaller"},
                      {"type": "DITestStatisticsInstaller"}, {"type": ")" + installer + R"("}]}]})");
    SelfTestRunner::Options options;
    options.contentRoot = content.root();
    // Both faulty installers are registered on every run, and the scene decides which of them is
    // used.
    options.registerComponents = [](platform::ComponentRegistry& r) {
        orchard::RegisterAllComponents(r);
        r.Register<DIFaultyStatisticsInstaller<FaultyStatistics::Fault::Subtracts>>("SubtractingStatistics");
        r.Register<DIFaultyStatisticsInstaller<FaultyStatistics::Fault::Replaces>>("ReplacingStatistics");
    };
    // The data containers report a missing record through analytics.
    options.bindProject = [](kernel::DiContainer& project) {
        project.BindInstance<kernel::IAnalyticsProvider>(std::make_shared<testsupport::RecordingAnalytics>());
    };
    // Builds the declaration in place from the scene, the test and no time limit, without looking
    // it up among the declared ones.
    return SelfTestRunner(options).Run({"TestStatistics", test, std::nullopt});
}

TEST(StatisticsSelfTests, CatchAServiceThatSubtractsOrReplaces) {
    platform::CapturingLogSink log;
    // An empty list of reasons means that the test is expected to pass in spite of the fault.
    struct Case {
        const char* installer;
        const char* test;
        std::vector<std::string> reasons;
    };
    // Each service appears once with a test that catches it and once with one that does not, so
    // the pairs show which self-test guards against which fault. "Expected 6, received 1" is a
    // total lost to the last amount.
    const std::vector<Case> cases = {
        {"SubtractingStatistics", "TestNegativeStatistic", {"Expected 5, received 0"}},
        {"SubtractingStatistics", "TestComplexStatistic", {}},
        {"ReplacingStatistics", "TestComplexStatistic", {"Expected 6, received 1"}},
        {"ReplacingStatistics", "TestBasicStatistic", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.installer) + " " + c.test);
        SelfTestRun run = RunWith(c.installer, c.test);
        // Compares the whole list, so an additional reason fails the case too.
        EXPECT_EQ(run.result.reasons(), c.reasons);
        EXPECT_EQ(run.result.passed(), c.reasons.empty());
    }
}

// The quests self-test reads its quest's progress from the counter: a counter
// that takes the last amount instead of adding it leaves the quest at 1 of 5,
// and the pass the test reports after its last step does not undo that.
TEST(QuestsSelfTest, CatchesACounterThatDoesNotAccumulate) {
    platform::CapturingLogSink log;
    SelfTestRunner::Options options;
    options.contentRoot = testsupport::ContentRoot();
    // The order matters: the faulty installer has to be registered after the regular components to
    // take over the name that the shipped scene asks for.
    options.registerComponents = [](platform::ComponentRegistry& r) {
        orchard::RegisterAllComponents(r);
        // The shipped scene's statistics installer, replaced.
        r.Register<DIFaultyStatisticsInstaller<FaultyStatistics::Fault::Replaces>>("DIStatisticsSystemInstaller");
    };
    SelfTestRun faulty = SelfTestRunner(options).Run(*SelfTestDeclarations::Find("TestLoadQuests"));
    // Asks for Failed in particular, so a run that threw or timed out would not count as catching
    // the fault.
    EXPECT_EQ(faulty.result.outcome(), TestOutcome::Failed) << SelfTestRunner::Line(faulty);
    EXPECT_TRUE(faulty.result.reasons().empty());  // its checks carry no message
}

}  // namespace
}  // namespace devtools
