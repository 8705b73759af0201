// `orchard --self-test --server URL`, as a developer runs it against a game
// server of their own: a server outside its store test mode cannot pass the
// self-tests written against that mode, so they are skipped with a line each
// and the rest decide the exit status; --store-test-mode says the server runs
// in that mode, and then they run (and here, fail).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "LocalServer.h"
#include "TestSupport.h"

namespace {

struct OrchardRun {
    int status = -1;
    std::string out;
};

// The game executable with those flags, its standard output and exit status.
OrchardRun RunOrchard(const std::string& flags) {
    const std::string command = std::string("TZ=UTC ") + ORCHARD_EXE + " --content " + testsupport::ContentRoot() +
                                " " + flags + " 2>/dev/null";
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

}  // namespace
