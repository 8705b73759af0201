// The returning player's first sight, in the window: the game process plays
// a moment and quits, the server's clock moves five minutes on (no wall-clock
// wait), and the next start in the window opens on the welcome-back popup,
// which the screenshot of its last frame shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PngReader.h"
#include "ShippedGame.h"
#include "TestSupport.h"
#include "XvfbServer.h"

namespace {

namespace fs = std::filesystem;

class WelcomeBackWindowTest : public apptest::ShippedGameTest {
protected:
    // One run of the game process; its console output.
    std::string Run(const std::string& extra) {
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(ORCHARD_EXE) + " --content " +
                                    testsupport::ContentRoot() + " --verbose --server " + server.baseUrl() +
                                    " --data-dir " + dataDir + " " + extra + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[1024];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        const int status = pipe ? pclose(pipe) : -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
        return output;
    }
};

TEST_F(WelcomeBackWindowTest, ASecondStartFiveMinutesLaterOpensOnTheWelcomeBackPopup) {
    if (!sdltest::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    // A device whose farm grows plants of its own.
    UseGrowingFarmSave();
    FixServerClock(kServerStart);
    const std::string first = Run("--headless --seconds 2");
    EXPECT_EQ(first.find("#WelcomeBack# shows"), std::string::npos) << "a new player has no absence";

    FixServerClock(kServerStart + 300);
    sdltest::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Start()) << "Xvfb did not start";
    const std::string shot = dataDir + "/welcome-back.png";
    const std::string second = Run("--seconds 3 --screenshot " + shot);
    EXPECT_NE(second.find("#WelcomeBack# shows \"You earned "), std::string::npos)
        << second.substr(second.size() > 3000 ? second.size() - 3000 : 0);
    if (const char* keep = std::getenv("ORCHARD_KEEP_SCREENSHOT")) fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);

    std::string error;
    auto png = testsupport::ReadPng(shot, &error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, 540);
    // The popup's panel covers the middle of the screen, over the dimmed farm.
    EXPECT_EQ(testsupport::PixelAt(*png, 48, 480), 0xFFF8E7u) << "the welcome-back panel";
}

}  // namespace
