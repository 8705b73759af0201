// The server self-tests fail as they should: a refused or disagreeing reply,
// a server that stays silent past the time limit, a registration the server
// refuses, a test product outside the server's store test mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "AllComponents.h"
#include "LocalServer.h"
#include "TestSupport.h"
#include "devtools/selftests/SelfTestDeclarations.h"
#include "devtools/selftests/SelfTestRunner.h"
#include "devtools/selftests/ServerSelfTestBindings.h"
#include "platform/net/CurlHttpTransport.h"

namespace devtools {
namespace {

// Runs declared self-tests against a local server whose replies are bent by faults, then checks
// the outcome, the reasons and the calls that reached the server. A test posts a fault with
// SetFault, starts the self-test with Run, and reads the call counts back with Requests. The fault
// has to be in place before Run, because the self-test sends its calls during it. googletest
// builds a new fixture for each test, so the server and the log sink are fresh there, while the
// cases looped over inside one test share them.
class ServerSelfTestsTest : public ::testing::Test {
protected:
    // googletest creates the fixture without arguments, so the default value is what gives plain
    // ServerSelfTestsTest cases the store test mode. The derived fixture passes false and gets a
    // server with default options.
    explicit ServerSelfTestsTest(bool testMode = true)
        : server(testMode ? testsupport::LocalServer::StoreTestMode() : testsupport::LocalServer::Options{}) {}

    // The declared test, or with another time limit.
    SelfTestRun Run(const std::string& name, std::optional<double> limit = std::nullopt) {
        SelfTestRunner::Options options;
        options.contentRoot = testsupport::ContentRoot();
        options.registerComponents = orchard::RegisterAllComponents;
        options.network = true;
        // The address and the secret both come from the LocalServer, so the self-test's calls go
        // to this fixture's server and carry the secret it declares.
        options.bindProject = ServerSelfTestBindings(options.contentRoot, server.baseUrl(), nullptr,
                                                     testsupport::LocalServer::kSecret);
        options.serverUrl = server.baseUrl();  // the bundle self-tests download from it
        // The name must be a declared one, since the result is dereferenced directly. Working on a
        // copy lets the next line change the time limit without touching the shared declaration.
        SelfTestDeclaration test = *SelfTestDeclarations::Find(name);
        if (limit) test.timeLimit = limit;
        return SelfTestRunner(options).Run(test);
    }

    // A request to the server's control endpoints, answered within a bounded wait.
    std::string Control(platform::HttpRequest request) {
        platform::CurlHttpTransport transport;
        auto op = transport.Send(std::move(request));
        // At most 500 rounds of polling and waiting. The second isDone check skips the wait when
        // the poll has just brought the reply in.
        for (int i = 0; i < 500 && !op->isDone(); ++i) {
            transport.Poll();
            if (!op->isDone()) transport.WaitForActivity(20);
        }
        // EXPECT instead of ASSERT, because ASSERT cannot be used in a function that returns a
        // value. An unfinished request yields an empty string, which SetFault then reports as
        // different from "ok" and Requests turns into -1.
        EXPECT_TRUE(op->isDone());
        return op->isDone() ? op->response().body : std::string();
    }
    void SetFault(const platform::FormFields& fault) {
        EXPECT_EQ(Control(platform::HttpRequest::Post(server.baseUrl() + "control/fault", fault)), "ok");
    }
    // Returns how often the server saw the path: 0 for a path missing from its reply, -1 when the
    // reply is no JSON object. The two differ so that a failed control request cannot satisfy a
    // test that expects 0. The last parse argument turns exceptions off, so bad text gives a
    // discarded value instead of a throw.
    int Requests(const std::string& path) {
        auto seen = nlohmann::json::parse(Control(platform::HttpRequest::Get(server.baseUrl() + "control/requests")),
                                          nullptr, false);
        return seen.is_object() ? seen.value(path, 0) : -1;
    }
    // Compares whole strings, so a reason that merely contains the text does not count.
    static bool HasReason(const SelfTestRun& run, const std::string& reason) {
        const auto& reasons = run.result.reasons();
        return std::find(reasons.begin(), reasons.end(), reason) != reasons.end();
    }

    testsupport::LocalServer server;
    platform::CapturingLogSink log;
};

class ServerOutsideTestModeTest : public ServerSelfTestsTest {
protected:
    ServerOutsideTestModeTest() : ServerSelfTestsTest(false) {}
};

TEST_F(ServerSelfTestsTest, ARefusedCraftIsASyncError) {
    // With no server the self-test could fail for a different cause, so this is ruled out first.
    ASSERT_TRUE(server.running());
    SetFault({{"kind", "reply"}, {"path", "Item/Craft"}, {"result", "2"}, {"errorCode", "352"}});
    SelfTestRun run = Run("TestItem");
    EXPECT_FALSE(run.result.passed());
    EXPECT_TRUE(HasReason(run, "Sync error")) << SelfTestRunner::Line(run);
}

TEST_F(ServerSelfTestsTest, ASwapReplyThatLeavesTheSlotsAsTheyWereFailsAndSendsNoMove) {
    // The reply keeps the player's records as they were: nothing exchanged.
    SetFault({{"kind", "reply"}, {"path", "InventoryService/Swap"}, {"result", "1"}, {"errorCode", "0"},
              {"members", R"({"message":""})"}});
    SelfTestRun run = Run("TestInventory");
    EXPECT_EQ(run.result.outcome(), TestOutcome::Failed) << SelfTestRunner::Line(run);
    // One Swap shows that the self-test got as far as the swap. Without this line, the zero for
    // Move would also hold if the run had failed earlier.
    EXPECT_EQ(Requests("InventoryService/Swap"), 1);
    EXPECT_EQ(Requests("InventoryService/Move"), 0);
}

TEST_F(ServerSelfTestsTest, ABuildingCallCheckFailsOnAnythingButTheExactValueAndSendsNothingFurther) {
    struct Case {
        const char* path;      // the call whose reply disagrees
        const char* members;   // what the reply carries
        const char* notSent;   // the next call of the chain
    } cases[] = {
        // A create that succeeds without the building's record.
        {"BuildingService/Create", R"({"buildingId":"House1","dynamicData":{"buildings":{}}})",
         "BuildingService/FinishLevelUp"},
        {"BuildingService/LevelUpInstantly", R"({"buildingId":"House1","dynamicData":{"buildings":{"House1":{"level":2}}}})",
         "BuildingService/Boost"},
        {"BuildingService/Produce",
         R"({"buildingId":"House1","dynamicData":{"buildings":{"House1":{"storedResources":7}}}})",
         "BuildingService/Collect"},
    };
    // The cases follow the order of the chain. The call after Create is checked for zero before a
    // later case can get far enough to send it, so the check does not depend on the counts
    // starting again for each run.
    for (const auto& c : cases) {
        // The reply reports success, so it is the members that have to fail the test. For Produce,
        // that is a storedResources of 7.
        SetFault({{"kind", "reply"}, {"path", c.path}, {"result", "1"}, {"errorCode", "200"}, {"members", c.members}});
        SelfTestRun run = Run("TestCallCreate");
        EXPECT_EQ(run.result.outcome(), TestOutcome::Failed) << c.path << ": " << SelfTestRunner::Line(run);
        EXPECT_TRUE(run.result.reasons().empty()) << SelfTestRunner::Line(run);
        EXPECT_EQ(Requests(c.notSent), 0) << c.path;
    }
}

TEST_F(ServerSelfTestsTest, OnlyAFirstPrizeOfGoldPassesTheSpinTests) {
    // The second case puts gold behind gems, which shows that the position counts and not just the
    // presence of gold. The same empty prize list fails both tests, but TestGachaSpin alone gives
    // a reason for it.
    struct Case {
        const char* test;
        const char* prizes;
        const char* reason;  // empty: a failure without one
    } cases[] = {
        {"TestSpinCall", R"({"prizes":[]})", ""},
        {"TestSpinCall", R"({"prizes":[{"type":"RESOURCES","json":"gems","value":1},{"type":"RESOURCES","json":"gold","value":1}]})", ""},
        {"TestGachaSpin", R"({"prizes":[]})", "TestSpinLaunch wrong prize"},
    };
    for (const auto& c : cases) {
        SetFault({{"kind", "reply"}, {"path", "Spin/Launch"}, {"result", "1"}, {"errorCode", "0"}, {"members", c.prizes}});
        SelfTestRun run = Run(c.test);
        EXPECT_EQ(run.result.outcome(), TestOutcome::Failed) << c.test << " " << c.prizes << ": " << SelfTestRunner::Line(run);
        // An empty reason starts with the terminating zero, so the condition is false and the case
        // must report no reasons at all.
        if (*c.reason) EXPECT_TRUE(HasReason(run, c.reason)) << SelfTestRunner::Line(run);
        else EXPECT_TRUE(run.result.reasons().empty()) << SelfTestRunner::Line(run);
    }
    // A refused spin reaches the error callback with the call's failure.
    SetFault({{"kind", "reply"}, {"path", "Spin/Launch"}, {"result", "2"}, {"errorCode", "704"}});
    // The reason carries the reply's result, 2, and not its error code, 704.
    SelfTestRun refused = Run("TestGachaSpin");
    EXPECT_TRUE(HasReason(refused, "TestSpinLaunch error: 2")) << SelfTestRunner::Line(refused);
}

TEST_F(ServerSelfTestsTest, ASilentServerFailsTheTestAtItsTimeLimit) {
    SetFault({{"kind", "delay"}, {"path", "echo"}, {"ms", "8000"}});  // past the runner's patience
    // The limit of 1 second replaces the declared one, so the run ends long before the delayed
    // reply of 8000 ms.
    SelfTestRun run = Run("TestEchoCall", 1.0);
    EXPECT_EQ(run.result.outcome(), TestOutcome::TimedOut) << SelfTestRunner::Line(run);
    // Accepts 0.95 to 1.05 seconds: the run must stop neither early nor noticeably after its
    // limit.
    EXPECT_NEAR(run.seconds, 1.0, 0.05);
}

TEST_F(ServerSelfTestsTest, ARefusedRegistrationFailsEveryKindOfTest) {
    // Tests that log in through the game's own flow tend to name a reason, while those that check
    // a call directly fail without one. The table fixes which is expected for each test.
    struct Case {
        const char* test;
        const char* reason;  // empty: a failure without one
    } cases[] = {{"TestRegisterCall", ""}, {"TestInAppCall", ""}, {"TestItem", "Login error"},
                 {"TestInBox", "Login error"}, {"TestExpirablePartialListExpiration", "Failed to register user."},
                 {"TestCallCreate", ""}, {"TestSpinCall", ""}, {"TestBuilding", "Login error"},
                 {"TestGachaSpin", "Login error"}, {"TestSeasonsLoad", ""}, {"TestBundleProvider", "Login error"}};
    for (const auto& c : cases) {
        // Set again before each run, so every case meets the refusal whether or not an earlier run
        // used the fault up.
        SetFault({{"kind", "reply"}, {"path", "User/Register"}, {"result", "2"}, {"errorCode", "5"}});
        SelfTestRun run = Run(c.test);
        EXPECT_EQ(run.result.outcome(), TestOutcome::Failed) << SelfTestRunner::Line(run);
        if (*c.reason) EXPECT_TRUE(HasReason(run, c.reason)) << SelfTestRunner::Line(run);
        else EXPECT_TRUE(run.result.reasons().empty()) << SelfTestRunner::Line(run);
    }
    EXPECT_EQ(Requests("Buy/InApp"), 0) << "nothing follows a refused registration";
    // The sink belongs to the fixture and was present for all eleven runs, so one check after the
    // loop covers them together.
    EXPECT_FALSE(log.Contains(platform::LogLevel::Info, "#Test# Season ")) << "the season registries are not rebuilt";
}

TEST_F(ServerSelfTestsTest, TheSeasonOfTheTestRecordsCollectsItsTwoRewards) {
    ASSERT_TRUE(server.running());
    SelfTestRun run = Run("TestSeasonsLoad");
    EXPECT_TRUE(run.result.passed()) << SelfTestRunner::Line(run);
    EXPECT_EQ(run.test.scene, "TestSeasons");
    // Without a time limit the run has to end through the self-test's own result.
    EXPECT_FALSE(run.test.timeLimit.has_value());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Test# Season TEST_SEASON_WEEKLY holds 2 rewards"));
}

// The tests declared as needing the store test mode are exactly those a
// server outside it fails (what `orchard --self-test --server URL` skips).
TEST_F(ServerOutsideTestModeTest, OnlyTheTestsDeclaredForTheStoreTestModeFailOutsideIt) {
    // Matters more here than elsewhere: without a server, the tests that need the store test mode
    // would fail as expected, but for the wrong cause.
    ASSERT_TRUE(server.running());
    for (const auto& test : SelfTestDeclarations::All()) {
        SelfTestRun run = Run(test.name);
        // The equality works in both directions. A test that fails here without being declared as
        // needing the mode is caught, and so is one that is declared but passes anyway.
        EXPECT_EQ(run.result.passed(), !test.needsStoreTestMode) << SelfTestRunner::Line(run);
    }
}

TEST_F(ServerOutsideTestModeTest, TheTestProductIsNotSoldOutsideTheStoreTestMode) {
    SelfTestRun run = Run("TestInAppCall");
    // The text must match the self-test's reason letter for letter, in the language it is written
    // in.
    EXPECT_TRUE(HasReason(run, "Error en la llamada de InApp")) << SelfTestRunner::Line(run);
}

}  // namespace
}  // namespace devtools
