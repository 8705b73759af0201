// Every declared self-test passes in its shipped test scene, run as
// `orchard --self-test` runs them (those that talk to a game server against
// orchard-server in its store test mode).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "AllComponents.h"
#include "LocalServer.h"
#include "TestSupport.h"
#include "devtools/selftests/SelfTestDeclarations.h"
#include "devtools/selftests/SelfTestRunner.h"
#include "devtools/selftests/ServerSelfTestBindings.h"
#include "data/IGameStaticModel.h"
#include "kernel/di/DiContainer.h"
#include "platform/device/PreferenceStore.h"

namespace devtools {
namespace {

// Runs the declared self-tests in their shipped scenes and expects them to pass, then looks more
// closely at a few of them. The parameterised suite draws its cases from
// SelfTestDeclarations::All, so a new declaration becomes a case without a change here. One
// server, created before a suite's first test and deleted after its last, is shared through a
// static pointer. The bundle fixture derives from the suite to reuse that server and its options,
// and adds a look into the scene's container. The remaining tests go through RunShipped, which
// sets up no server.
class ShippedSelfTests : public ::testing::TestWithParam<SelfTestDeclaration> {
protected:
    // Called once per suite. TestBundleProviderSelfTest inherits it and so gets a server of its
    // own through the same pointer. That works because googletest finishes one suite, teardown
    // included, before it sets up the next.
    static void SetUpTestSuite() {
        server = new testsupport::LocalServer(testsupport::LocalServer::StoreTestMode());
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    // As `orchard --self-test` runs them, against the suite's server.
    static SelfTestRunner::Options ServerRun() {
        // Reads the static server, so it may be called only between the suite's setup and its
        // teardown.
        SelfTestRunner::Options options;
        options.contentRoot = testsupport::ContentRoot();
        options.registerComponents = orchard::RegisterAllComponents;
        options.network = true;
        options.bindProject = ServerSelfTestBindings(options.contentRoot, server->baseUrl(), nullptr,
                                                     testsupport::LocalServer::kSecret);
        options.serverUrl = server->baseUrl();  // the bundle self-tests download from it
        return options;
    }
    static testsupport::LocalServer* server;
};
testsupport::LocalServer* ShippedSelfTests::server = nullptr;

TEST_P(ShippedSelfTests, Passes) {
    ASSERT_TRUE(server->running());
    platform::CapturingLogSink log;
    SelfTestRun run = SelfTestRunner(ServerRun()).Run(GetParam());
    EXPECT_TRUE(run.result.passed()) << SelfTestRunner::Line(run);
}

// The last argument names each case after its self-test, as in
// Declared/ShippedSelfTests.Passes/TestItem. googletest accepts only letters, digits and
// underscores there and no duplicates, so declared names have to keep to that.
INSTANTIATE_TEST_SUITE_P(Declared, ShippedSelfTests, ::testing::ValuesIn(SelfTestDeclarations::All()),
                         [](const auto& test) { return test.param.name; });

// The provider's self-test in the shipped scene "TestBundles": what it leaves
// in the preference store and the static data, and a bundle that is not there.
class TestBundleProviderSelfTest : public ShippedSelfTests {
protected:
    // What the scene held when it was inspected, copied into plain values so that the checks after
    // the run need neither the container nor its services.
    struct Left {
        std::map<std::string, std::string> bundleOf;  // asset name -> the bundle the preferences name
        std::vector<std::string> bundles;            // the static data's bundle map
        std::vector<std::string> urls;
    };
    SelfTestRun Run(Left& left, const std::string& dataSeed = {}) {
        SelfTestRunner::Options options = ServerRun();
        options.dataSeed = dataSeed;
        // The callback holds a reference to the caller's Left, which must therefore outlive the
        // run. It does, as Run returns only after the runner has finished.
        options.inspectScene = [&left](kernel::DiContainer& scene) {
            auto preferences = scene.Resolve<platform::IPreferenceStore>();
            // Probes lower-case and mixed-case spellings, and records a key only if it is present.
            // A preference stored under "goldIcon" would thus add an entry to the map and break
            // the comparison in the tests.
            for (const char* asset : {"slime_blue", "goldicon", "redgoldicon", "Slime_Blue", "goldIcon"})
                if (preferences->HasKey(asset)) left.bundleOf[asset] = preferences->GetString(asset);
            auto data = scene.Resolve<corebase::IGameStaticModel>();
            left.bundles = data->Bundles();
            // Filled in the order of the bundle list, so urls[i] belongs to bundles[i].
            for (const auto& id : left.bundles) left.urls.push_back(data->GetBundleModel(id)->URL());
        };
        return SelfTestRunner(options).Run(*SelfTestDeclarations::Find("TestBundleProvider"));
    }
    platform::CapturingLogSink log;
};

TEST_F(TestBundleProviderSelfTest, RecordsEachAssetsBundleByItsLowerCaseNameAndReplacesTheBundleMap) {
    ASSERT_TRUE(server->running());
    Left left;
    SelfTestRun run = Run(left);
    EXPECT_TRUE(run.result.passed()) << SelfTestRunner::Line(run);
    EXPECT_EQ(run.test.scene, "TestBundles");
    // Each bundle lists its template and its sprite under the one lower-case name.
    EXPECT_EQ(left.bundleOf, (std::map<std::string, std::string>{{"goldicon", "demobundle2-android"},
                                                                 {"slime_blue", "demobundle-android"}}));
    EXPECT_EQ(left.bundles, (std::vector<std::string>{"demobundle-android", "demobundle2-android"}));
    // Stops the test here if the count is wrong, since the next lines index into the list.
    ASSERT_EQ(left.urls.size(), 2u);
    EXPECT_TRUE(left.urls[0].starts_with("file:///")) << left.urls[0];
    // Compares just the end of the URL, because the part before it depends on where the content
    // lies on the machine.
    EXPECT_TRUE(left.urls[0].ends_with("/Bundles/Build/Android/demobundle-android")) << left.urls[0];
    EXPECT_TRUE(left.urls[1].ends_with("/Bundles/Build/Android/demobundle2-android")) << left.urls[1];
}

TEST_F(TestBundleProviderSelfTest, ABundleThatIsNotThereLeavesItsAssetUnfoundAndFailsWithoutAReason) {
    ASSERT_TRUE(server->running());
    testsupport::TempContent seed;
    // Works on a copy, so that removing a bundle leaves the shipped data alone. The temporary
    // directory already exists, and the options allow copying the whole tree into it.
    std::filesystem::copy(testsupport::ContentRoot() + "/selftests/data", seed.root(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // remove_all returns the number of entries removed. Zero would mean that the bundle was not at
    // this path and that the run below tested nothing.
    ASSERT_TRUE(std::filesystem::remove_all(seed.root() + "/Bundles/Build/Android/demobundle2-android") > 0);
    Left left;
    SelfTestRun run = Run(left, seed.root());
    EXPECT_EQ(run.result.outcome(), TestOutcome::Failed) << SelfTestRunner::Line(run);
    EXPECT_TRUE(run.result.reasons().empty()) << SelfTestRunner::Line(run);
    EXPECT_EQ(left.bundleOf, (std::map<std::string, std::string>{{"slime_blue", "demobundle-android"}}));
    // The bundle map still names both bundles: the failed download costs the asset its preference
    // entry, not the bundle its place in the map.
    EXPECT_EQ(left.bundles, (std::vector<std::string>{"demobundle-android", "demobundle2-android"}));
    // The failure carries no reason, so this warning is what tells which bundle was the cause.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "TestBundleProvider: the bundle demobundle2-android did not download"));
}

}  // namespace
}  // namespace devtools

namespace devtools {
namespace {

// Runs a declared test with no network, project bindings or server address set. A non-empty
// dataSeed names a directory whose data the run uses. The name must be declared, as the result of
// Find is dereferenced directly.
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
    // Picks the lines that begin with the prefix: rfind with position 0 can match only at the
    // start. The comparison below then checks the order of the buildings as well as their names.
    for (const auto& line : lines)
        if (line.rfind("#Test# B_", 0) == 0) ids.push_back(line);
    EXPECT_EQ(ids, (std::vector<std::string>{"#Test# B_FARMHOUSE", "#Test# B_SILO"}));
}

TEST(TestGameDataSelfTest, AMissingFixtureFailsByException) {
    // An empty directory as the seed leaves the self-test without its fixture.
    testsupport::TempContent empty;
    platform::CapturingLogSink log;
    SelfTestRun run = RunShipped("TestGameData", empty.root());
    // The outcome is told apart from a plain Failed, so a check that merely did not hold would not
    // satisfy this test.
    EXPECT_EQ(run.result.outcome(), TestOutcome::FailedByException);
}

TEST(TestGameAnalyticsResourceNamesSelfTest, AcceptsEveryNameTheCurrenciesUseTheUnderscoreIncluded) {
    platform::CapturingLogSink log;
    SelfTestRun run = RunShipped("TestGameAnalyticsResourceNames");
    EXPECT_TRUE(run.result.passed()) << SelfTestRunner::Line(run);
    EXPECT_TRUE(run.result.reasons().empty());
    // The scene's name differs from the test's, so this pins the declaration that links the two.
    EXPECT_EQ(run.test.scene, "TestAnalyticsController");
    EXPECT_FALSE(run.test.timeLimit.has_value());
}

TEST(ShippedSelfTestsWithoutServer, ATestThatNeedsAServerFailsAtOnce) {
    SelfTestRun run = RunShipped("TestBundles");
    EXPECT_FALSE(run.result.passed());
    // Compares the whole report line. The 0.00 s in it shows that the run was turned down straight
    // away and did not wait for a time limit.
    EXPECT_EQ(SelfTestRunner::Line(run),
              "FAIL TestBundles/TestBundles (0.00 s) failed: it needs a game server, and the run has none");
}

}  // namespace
}  // namespace devtools
