// The launcher against stand-in servers (shell scripts), so every way a start
// or a stop can go is seen without the real server; the integration tests run
// the real one through it.
#include "server/LocalGameServer.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestSupport.h"

using server::LocalGameServer;

namespace {

// Each test has its own folder and launcher. The folder is declared first and therefore destroyed
// last, so the scripts outlive the launcher that runs them.
class LocalGameServerTest : public ::testing::Test {
protected:
    // An executable script in a folder of its own.
    std::string Script(const std::string& name, const std::string& body) {
        content.Write(name, "#!/bin/sh\n" + body + "\n");
        std::string path = content.root() + "/" + name;
        // Without the execute permission the script could not be started at all.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(content.root() + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Writes its arguments and secret next to itself, then listens "forever".
    std::string Listening() {
        // The arguments are written before the listening line, so the file is complete once Start
        // has returned. The exec replaces the shell with sleep, so a signal sent to the process
        // ends it directly.
        return Script("server", R"(echo "$@" > "$0.args"
echo "secret=$ORCHARD_SIGNING_SECRET" >> "$0.args"
echo starting
echo "listening on 127.0.0.1:4321"
exec sleep 30)");
    }

    testsupport::TempContent content;
    LocalGameServer server;
    std::string error;
};

}  // namespace

TEST_F(LocalGameServerTest, StartsWaitsForTheListeningLineAndStops) {
    LocalGameServer::Options options{.executable = Listening(), .database = "/data/orchard-server.db",
                                     .contentRoot = "/game/content", .control = true, .secret = "s3cr3t",
                                     .extraArguments = {"--extra"}};
    ASSERT_TRUE(server.Start(options, &error)) << error;
    EXPECT_TRUE(server.running());
    // The launcher passes port 0 and takes the real port from the line the server prints, here
    // 4321.
    EXPECT_EQ(server.port(), 4321);
    EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:4321/");
    EXPECT_EQ(server.output(), "starting\nlistening on 127.0.0.1:4321\n");
    EXPECT_EQ(Read("server.args"),
              "--port 0 --db /data/orchard-server.db --content /game/content --control --extra\nsecret=s3cr3t\n");
    // A refused second start must leave the first server running, which the Stop below then ends.
    EXPECT_FALSE(server.Start(options, &error));
    EXPECT_EQ(error, "the local game server already runs");
    // Death by a signal is reported the way a shell does it, as 128 plus the signal number: 128 +
    // 15 = 143 for SIGTERM.
    EXPECT_EQ(server.Stop(), 128 + SIGTERM);
    EXPECT_FALSE(server.running());
    EXPECT_EQ(server.Stop(), -1);  // once is enough
}

TEST_F(LocalGameServerTest, TheSigningSecretIsKeptGivenOrRemoved) {
    setenv("ORCHARD_SIGNING_SECRET", "from-the-game", 1);
    struct Case {
        std::optional<std::string> secret;
        std::string seen;
    };
    // Without a value the child inherits the variable, and a given value replaces it. The script
    // prints the same for an empty variable as for a removed one, so the last case shows only that
    // the inherited secret is gone.
    const Case cases[] = {{std::nullopt, "from-the-game"}, {"given", "given"}, {"", ""}};
    for (const auto& c : cases) {
        LocalGameServer one;
        ASSERT_TRUE(one.Start({.executable = Listening(), .secret = c.secret}, &error)) << error;
        // With no database or content folder given, the launcher asks for an in-memory database
        // and leaves out --content.
        EXPECT_EQ(Read("server.args"), "--port 0 --db :memory:\nsecret=" + c.seen + "\n");
    }
    unsetenv("ORCHARD_SIGNING_SECRET");
}

TEST_F(LocalGameServerTest, AServerThatNeverListensIsStoppedAndTheReasonGiven) {
    struct Case {
        std::string executable, error;
        int exitStatus;
    };
    // The first two servers end by themselves, the second with 127, the shell's status for a
    // command not found. The other two stay alive and have to be killed, which gives 128 + 9 =
    // 137; the last does print its line, but without a port.
    const Case cases[] = {
        {Script("refuses", "echo 'no signing secret' >&2; exit 2"), "ended before listening (exit status 2)", 2},
        {content.root() + "/missing", "ended before listening (exit status 127)", 127},
        {Script("silent", "exec sleep 30"), "did not report listening within 100 ms (exit status 137)",
         128 + SIGKILL},
        {Script("portless", "echo 'listening on 127.0.0.1:'; exec sleep 30"),
         "reported no port it listens on (exit status 137)", 128 + SIGKILL},
    };
    for (const auto& c : cases) {
        // The same launcher is used for each case, so a failed start must leave it ready for
        // another.
        EXPECT_FALSE(server.Start({.executable = c.executable, .startMilliseconds = 100}, &error));
        EXPECT_EQ(error, c.executable + " " + c.error);
        EXPECT_FALSE(server.running());
        EXPECT_EQ(server.exitStatus(), c.exitStatus) << c.executable;
    }
}

TEST_F(LocalGameServerTest, AServerThatIgnoresTheSignalIsKilledAfterTheWait) {
    // An ignored signal stays ignored across exec, so sleep does not react to SIGTERM either and
    // only a kill can end it.
    std::string stubborn = Script("stubborn", "trap '' TERM\necho 'listening on 127.0.0.1:4321'\nexec sleep 30");
    ASSERT_TRUE(server.Start({.executable = stubborn, .stopMilliseconds = 100}, &error)) << error;
    // A server that had to be killed gives -1 here, not 137.
    EXPECT_EQ(server.Stop(), -1);
    EXPECT_FALSE(server.running());
}
