// The game executable's developer flags, run as a developer runs them.
//
// `orchard --self-test --server URL` against a game server of their own: a
// server outside its store test mode cannot pass the self-tests written
// against that mode, so they are skipped with a line each and the rest decide
// the exit status; --store-test-mode says the server runs in that mode, and
// then they run (and here, fail).
//
// `orchard --scene NAME` opens a shipped scene to drive by hand: the template
// screens beside the running game, the benches, demos and test scenes alone;
// a name no scene has is refused with the list of names.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "LocalServer.h"
#include "TestSupport.h"

namespace {

struct OrchardRun {
    int status = -1;
    std::string out;
};

// The game executable with those flags, its standard output (with the
// standard error when asked) and exit status.
OrchardRun RunOrchard(const std::string& flags, bool withErrors = false) {
    const std::string command = std::string("TZ=UTC ") + ORCHARD_EXE + " --content " + testsupport::ContentRoot() +
                                " " + flags + (withErrors ? " 2>&1" : " 2>/dev/null");
    OrchardRun outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) outcome.out.append(buffer, n);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(OrchardSelfTestCommand, ANamedServerOutsideItsStoreTestModeSkipsTheTestsThatNeedIt) {
    testsupport::LocalServer::Options options;
    options.secret.clear();  // the secret the game ships with
    testsupport::LocalServer server(options);
    ASSERT_TRUE(server.running()) << server.output();

    OrchardRun skipping = RunOrchard("--self-test TestWebEngine --server " + server.baseUrl());
    EXPECT_EQ(skipping.status, 0) << skipping.out;
    for (const char* test : {"TestInAppCall", "TestInGameCall", "TestFillWarehouseCall", "TestCallCreate"})
        EXPECT_NE(skipping.out.find(std::string("SKIP TestWebEngine/") + test +
                                    ": needs the game server's store test mode"),
                  std::string::npos)
            << skipping.out;
    EXPECT_NE(skipping.out.find("PASS TestWebEngine/TestRegisterCall"), std::string::npos) << skipping.out;
    EXPECT_NE(skipping.out.find("self-tests: 10 passed, 0 failed (10 run), 8 skipped\n"), std::string::npos)
        << skipping.out;

    OrchardRun claimed = RunOrchard("--self-test TestSales --store-test-mode --server " + server.baseUrl());
    EXPECT_EQ(claimed.status, 1) << claimed.out;
    EXPECT_EQ(claimed.out.find("SKIP "), std::string::npos) << claimed.out;
    EXPECT_NE(claimed.out.find("FAIL TestSales/TestPurchaseSale"), std::string::npos) << claimed.out;
}

TEST(OrchardSceneCommand, EachDeveloperSceneOpensToBeDrivenByHand) {
    struct Case {
        const char* scene;
        const char* says;
    } cases[] = {
        {"TemplateLevels", "entered the scene TemplateLevels beside the game"},
        {"TemplateCityBuilding", "entered the scene TemplateCityBuilding beside the game"},
        {"TemplateInventory", "entered the scene TemplateInventory beside the game"},
        {"TemplateMvcDemo", "opened the scene TemplateMvcDemo alone"},
        {"TestAssertions", "opened the scene TestAssertions alone"},
        {"TestAudioSystem", "opened the scene TestAudioSystem alone"},
        {"TestVideoSystem", "opened the scene TestVideoSystem alone"},
        {"TestChildWarehouses", "opened the scene TestChildWarehouses alone"},
        {"TestAtlasBundles", "opened the scene TestAtlasBundles alone"},
    };
    testsupport::TempContent device;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const std::string data = device.root() + "/" + c.scene;
        OrchardRun run = RunOrchard(std::string("--scene ") + c.scene + " --headless --seconds 8 --data-dir " + data, true);
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;
    }

    OrchardRun unknown = RunOrchard("--scene TemplateNowhere --headless", true);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.out.find("orchard: --scene: no shipped scene is named TemplateNowhere; they are: Dialogs Game Init"),
              std::string::npos)
        << unknown.out;
    for (const char* name : {" TemplateMvcDemo ", " TestAudioSystem ", " TestWebEngine ", " Tutorial"})
        EXPECT_NE(unknown.out.find(name), std::string::npos) << name;
}

}  // namespace
