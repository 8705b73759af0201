// The game itself in the window backend: boots the shipped content with the
// test scene added to its game scene, runs two seconds and writes a screenshot.
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "PngReader.h"
#include "TestSupport.h"
#include "XvfbServer.h"

extern char** environ;

namespace {

using json = nlohmann::ordered_json;

json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// The shipped content with the test scene's objects appended to the game scene.
void MakeContent(const testsupport::TempContent& folder) {
    std::filesystem::copy(testsupport::ContentRoot(), folder.root(), std::filesystem::copy_options::recursive);
    auto gamePath = std::filesystem::path(folder.root()) / "scenes" / "Game.json";
    json game = ReadJson(gamePath);
    json scene = ReadJson(ORCHARD_WINDOW_SCENE);
    for (auto& object : scene["objects"]) {
        // The test's bar and button above the game's own screens.
        if (object.contains("components"))
            for (auto& component : object["components"])
                if (component.value("type", "") == "Canvas") component["sortingOrder"] = 200;
        game["objects"].push_back(object);
    }
    std::ofstream(gamePath) << game.dump(1);
}

// Runs orchard with the arguments and the extra environment; its exit status, or -1.
int RunOrchard(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
    args.insert(args.begin(), ORCHARD_EXECUTABLE);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings(extraEnv);
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, ORCHARD_EXECUTABLE, nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

TEST(OrchardWindowTest, RunsInTheWindowAndScreenshotsTheLastFrame) {
    if (!sdltest::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    sdltest::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Start()) << "Xvfb did not start";
    testsupport::TempContent folder;
    MakeContent(folder);
    const std::string shot = folder.root() + "/shot.png";

    // The game in a sanitizer build: the GL driver's leftovers are no leaks of ours.
    int status = RunOrchard({"--content", folder.root(), "--seconds", "2", "--screenshot", shot, "--data-dir",
                             folder.root() + "/data"},
                            {"ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(status, 0);

    std::string error;
    auto png = testsupport::ReadPng(shot, &error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, 540);  // the window's screen
    EXPECT_EQ(png->height, 960);
    EXPECT_GT(testsupport::DistinctColours(*png), 20u) << "a blank frame";
    EXPECT_EQ(testsupport::PixelAt(*png, 500, 100), 0x1F3A93u) << "the top bar";
    EXPECT_EQ(testsupport::PixelAt(*png, 370, 900), 0xF39C12u) << "the shop button";
}

TEST(OrchardWindowTest, AScreenshotNeedsTheWindow) {
    testsupport::TempContent folder;
    const std::string shot = folder.root() + "/shot.png";
    EXPECT_EQ(RunOrchard({"--content", testsupport::ContentRoot(), "--headless", "--seconds", "1", "--screenshot", shot},
                         {}),
              1);
    EXPECT_FALSE(std::filesystem::exists(shot));
    EXPECT_EQ(RunOrchard({"--content", testsupport::ContentRoot(), "--screenshot", shot}, {}), 2);  // needs --seconds
}
