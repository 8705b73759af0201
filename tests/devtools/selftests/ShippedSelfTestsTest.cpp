// Every declared self-test passes in its shipped test scene, run as
// `orchard --self-test` runs them.
#include <gtest/gtest.h>

#include "AllComponents.h"
#include "TestSupport.h"
#include "devtools/selftests/SelfTestDeclarations.h"
#include "devtools/selftests/SelfTestRunner.h"

namespace devtools {
namespace {

class ShippedSelfTests : public ::testing::TestWithParam<SelfTestDeclaration> {};

TEST_P(ShippedSelfTests, Passes) {
    SelfTestRunner::Options options;
    options.contentRoot = testsupport::ContentRoot();
    options.registerComponents = orchard::RegisterAllComponents;
    platform::CapturingLogSink log;
    SelfTestRun run = SelfTestRunner(options).Run(GetParam());
    EXPECT_TRUE(run.result.passed()) << SelfTestRunner::Line(run);
}

INSTANTIATE_TEST_SUITE_P(Declared, ShippedSelfTests, ::testing::ValuesIn(SelfTestDeclarations::All()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace devtools

namespace devtools {
namespace {

SelfTestRun RunShipped(const std::string& name, const std::string& dataSeed = {}) {
    SelfTestRunner::Options options;
    options.contentRoot = testsupport::ContentRoot();
    options.registerComponents = orchard::RegisterAllComponents;
    options.dataSeed = dataSeed;
    return SelfTestRunner(options).Run(*SelfTestDeclarations::Find(name));
}

TEST(TestGameDataSelfTest, FillsTheSharedContainerFromTheFixtureAndLogsItsBuildings) {
    platform::CapturingLogSink log;
    EXPECT_TRUE(RunShipped("TestGameData").result.passed());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Test# Deserializing Json: {\"gameData\""));
    const auto lines = log.Lines(platform::LogLevel::Info);
    std::vector<std::string> ids;
    for (const auto& line : lines)
        if (line.rfind("#Test# B_", 0) == 0) ids.push_back(line);
    EXPECT_EQ(ids, (std::vector<std::string>{"#Test# B_FARMHOUSE", "#Test# B_SILO"}));
}

TEST(TestGameDataSelfTest, AMissingFixtureFailsByException) {
    testsupport::TempContent empty;
    platform::CapturingLogSink log;
    SelfTestRun run = RunShipped("TestGameData", empty.root());
    EXPECT_EQ(run.result.outcome(), TestOutcome::FailedByException);
}

}  // namespace
}  // namespace devtools
