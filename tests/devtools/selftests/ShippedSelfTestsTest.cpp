// Every declared self-test passes in its shipped test scene, run as
// `orchard --self-test --store-test-mode` runs them (those that talk to a
// game server against orchard-server in its store test mode), but for the one
// known failure checked on its own.
#include <gtest/gtest.h>

#include "AllComponents.h"
#include "LocalServer.h"
#include "TestSupport.h"
#include "devtools/selftests/SelfTestDeclarations.h"
#include "devtools/selftests/SelfTestRunner.h"
#include "devtools/selftests/ServerSelfTestBindings.h"

namespace devtools {
namespace {

// The game-analytics resource-id rule takes ids made of letters alone, so the
// resource-names self-test fails on "characters_currency"; that failure is
// known and checked on its own below.
constexpr const char* kExpectedFailure = "TestGameAnalyticsResourceNames";

std::vector<SelfTestDeclaration> ExpectedToPass() {
    std::vector<SelfTestDeclaration> tests;
    for (const auto& d : SelfTestDeclarations::All())
        if (d.name != kExpectedFailure) tests.push_back(d);
    return tests;
}

class ShippedSelfTests : public ::testing::TestWithParam<SelfTestDeclaration> {
protected:
    static void SetUpTestSuite() {
        server = new testsupport::LocalServer(testsupport::LocalServer::StoreTestMode());
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    static testsupport::LocalServer* server;
};
testsupport::LocalServer* ShippedSelfTests::server = nullptr;

TEST_P(ShippedSelfTests, Passes) {
    ASSERT_TRUE(server->running());
    SelfTestRunner::Options options;
    options.contentRoot = testsupport::ContentRoot();
    options.registerComponents = orchard::RegisterAllComponents;
    options.network = true;
    options.bindProject = ServerSelfTestBindings(options.contentRoot, server->baseUrl(), nullptr,
                                                     testsupport::LocalServer::kSecret);
    options.serverUrl = server->baseUrl();  // the bundle self-tests download from it
    platform::CapturingLogSink log;
    SelfTestRun run = SelfTestRunner(options).Run(GetParam());
    EXPECT_TRUE(run.result.passed()) << SelfTestRunner::Line(run);
}

INSTANTIATE_TEST_SUITE_P(Declared, ShippedSelfTests, ::testing::ValuesIn(ExpectedToPass()),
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

TEST(TestGameAnalyticsResourceNamesSelfTest, FailsOnTheUnderscoreAndItsLaterPassDoesNotUndoIt) {
    platform::CapturingLogSink log;
    SelfTestRun run = RunShipped(kExpectedFailure);
    EXPECT_EQ(run.result.outcome(), TestOutcome::Failed) << SelfTestRunner::Line(run);
    // Only the one name fails, and the cleaned id is the letters alone.
    EXPECT_EQ(run.result.reasons(),
              (std::vector<std::string>{"Resource name characters_currency is invalid for GameAnalytics"}));
    EXPECT_EQ(run.test.scene, "TestAnalyticsController");
    EXPECT_FALSE(run.test.timeLimit.has_value());
}

TEST(ShippedSelfTestsWithoutServer, ATestThatNeedsAServerFailsAtOnce) {
    SelfTestRun run = RunShipped("TestBundles");
    EXPECT_FALSE(run.result.passed());
    EXPECT_EQ(SelfTestRunner::Line(run),
              "FAIL TestBundles/TestBundles (0.00 s) failed: it needs a game server, and the run has none");
}

}  // namespace
}  // namespace devtools
