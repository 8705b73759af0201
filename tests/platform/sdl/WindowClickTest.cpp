// The game in the window, played with the mouse: orchard starts with the
// shipped content against its local game server, a synthetic click on farm
// 0's belt taps it (the farm's plants or sales go up from the starter save's
// zero) and the last frame shows the farm the map built; a click on a HUD
// button reaches it and the last frame shows the HUD; drags and wheel
// notches as far as they go leave the farm in view.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "PngReader.h"
#include "TestSupport.h"
#include "XvfbMouseTest.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Where the shipped map's camera shows farm 0's belt and open ground in the 540x960 window.
constexpr int kBeltX = 270, kBeltY = 400;
constexpr int kGroundX = 270, kGroundY = 800;
// The HUD's Research button, at the left of its bottom bar.
constexpr int kResearchX = 54, kResearchY = 905;
// Farm 0's laboratory on the map, and the buy button of the research popup's
// third row (FAST_ROBOTS; the second, GROWTH, waits for the manager).
constexpr int kLaboratoryX = 125, kLaboratoryY = 470;
constexpr int kBuyX = 435, kBuyY = 480;
// The close button of the start-up sale offer.
constexpr int kSaleCloseX = 270, kSaleCloseY = 818;
// The daily reward popup's collect button.
constexpr int kCollectX = 270, kCollectY = 772;
// Inside the research popup's blue header, beside its title.
constexpr int kPopupHeaderX = 100, kPopupHeaderY = 140;

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// orchard with its standard output to a file and its log read through a pipe.
class OrchardProcess {
public:
    OrchardProcess(std::vector<std::string> args, const std::string& out) {
        args.insert(args.begin(), ORCHARD_EXECUTABLE);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{"ASAN_OPTIONS=detect_leaks=0"};  // the GL driver's leftovers
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, fds[1], 2);
        posix_spawn_file_actions_addclose(&files, fds[0]);
        if (posix_spawn(&pid_, ORCHARD_EXECUTABLE, &files, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        close(fds[1]);
        log_ = fds[0];
    }
    ~OrchardProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (log_ >= 0) close(log_);
    }
    bool started() const { return pid_ > 0; }
    const std::string& log() const { return text_; }

    // Reads the log until it holds one of the lines (true) or ends or the time is up (false).
    bool ReadLogUntil(const std::vector<std::string>& lines, std::chrono::seconds limit) {
        const auto until = Clock::now() + limit;
        auto holds = [&] {
            for (const auto& line : lines)
                if (text_.find(line) != std::string::npos) return true;
            return false;
        };
        while (!holds())
            if (!ReadSome(until)) return false;
        return true;
    }
    // Reads the log to its end and waits for the exit: the status, or -1 when the time is up.
    int Wait(std::chrono::seconds limit) {
        const auto until = Clock::now() + limit;
        while (ReadSome(until)) {
        }
        if (Clock::now() >= until) return -1;
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // Blocks for the next piece of the log; false at its end or when the time is up.
    bool ReadSome(Clock::time_point until) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd p{log_, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) != 1) return false;
        char buffer[4096];
        const ssize_t n = read(log_, buffer, sizeof buffer);
        if (n <= 0) return false;
        text_.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int log_ = -1;
    std::string text_;
};

int Red(uint32_t c) { return static_cast<int>(c >> 16 & 0xFF); }
int Green(uint32_t c) { return static_cast<int>(c >> 8 & 0xFF); }
int Blue(uint32_t c) { return static_cast<int>(c & 0xFF); }

// The share of the map's part of the frame (below the top bar, above the
// bottom buttons) that is neither sky (blue over green) nor grass (green over
// red and blue): the farms' buildings, belts, crops and silos.
double FarmShare(const platform::RgbaImage& image) {
    size_t farm = 0, all = 0;
    for (int y = image.height / 6; y < image.height * 5 / 6; y += 2)
        for (int x = 0; x < image.width; x += 2, ++all) {
            const uint32_t c = testsupport::PixelAt(image, x, y);
            const bool sky = Blue(c) > Green(c) && Green(c) > Red(c) && Blue(c) - Red(c) > 40;
            const bool grass = Green(c) > Red(c) + 30 && Green(c) > Blue(c) + 30;
            if (!sky && !grass) ++farm;
        }
    return all ? static_cast<double>(farm) / static_cast<double>(all) : 0;
}

// Xvfb with the X test extension (skipped without them), a data folder and
// orchard started in the window on it.
class WindowClickTest : public sdltest::XvfbMouseTest<> {
protected:
    void SetUp() override {
        XvfbMouseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A device that has played the main tutorial and kept the starter farm:
        // the game starts without the tutorial, every click reaches its target.
        folder.Write("data/Save/Save.bytes",
                     R"({"type":0,"farms":[{"level":0,"extractorLevel":0,"plants":0.0,"cropLevels":[0],)"
                     R"("vehicleLevels":[0],"truckLevels":[0],"fruitLevelDiscovered":0}],"money":0.0,"silos":1,)"
                     R"("timestamp":-1,"tutorialProgress":{"tutorial_Main":100000}})");
    }

    // orchard in the window for that many seconds of game time on the folder's
    // data, the last frame to `shot`, its summary to `out`; true once the map
    // takes clicks (the game has started and the splash screen is hidden).
    bool Launch(std::unique_ptr<OrchardProcess>& orchard, const char* seconds, const std::string& shot,
                const std::string& out) {
        orchard = std::make_unique<OrchardProcess>(
            std::vector<std::string>{"--content", testsupport::ContentRoot(), "--seconds", seconds, "--screenshot",
                                     shot, "--data-dir", folder.root() + "/data", "--verbose"},
            out);
        if (!orchard->started()) return false;
        const bool shown = orchard->ReadLogUntil({"SplashScreen: hidden"}, std::chrono::seconds(90));
        EXPECT_TRUE(shown) << orchard->log();
        if (!shown || !mouse().WindowShown(540, 960)) return false;
        // A new account's first daily reward opens over the farm: it is collected first.
        const bool daily = orchard->ReadLogUntil({"DailyRewardPopup: shown for DAILY_1"}, std::chrono::seconds(60)) &&
                           mouse().ClickAt(540, 960, kCollectX, kCollectY) &&
                           orchard->ReadLogUntil({"DailyRewardPopup: hidden"}, std::chrono::seconds(60));
        EXPECT_TRUE(daily) << orchard->log();
        return daily && CloseSaleOffer(*orchard);
    }
    // The start-up sale offer opens over the HUD after the daily reward; the
    // player closes it with its close button.
    bool CloseSaleOffer(OrchardProcess& orchard) {
        const bool offered = orchard.ReadLogUntil({"#Sale# the start-up offer shows"}, std::chrono::seconds(60));
        EXPECT_TRUE(offered) << orchard.log();
        if (!offered || !mouse().ClickAt(540, 960, kSaleCloseX, kSaleCloseY)) return false;
        const bool closed = orchard.ReadLogUntil({"#Sale# the start-up offer closed"}, std::chrono::seconds(60));
        EXPECT_TRUE(closed) << orchard.log();
        return closed;
    }

    // orchard launched as above for that many seconds, its last frame to
    // `shotName` in the folder and its summary to "out.txt" there; null when
    // it did not start or the map does not take clicks.
    OrchardProcess* Start(const char* seconds, const char* shotName) {
        shotPath = folder.root() + "/" + shotName;
        outPath = folder.root() + "/out.txt";
        return Launch(run_, seconds, shotPath, outPath) ? run_.get() : nullptr;
    }
    // The last frame the run wrote (none, with a failure, when it cannot be read).
    std::optional<platform::RgbaImage> LastFrame() const {
        std::string error;
        auto png = testsupport::ReadPng(shotPath, &error);
        EXPECT_TRUE(png) << error;
        return png;
    }

    testsupport::TempContent folder;
    std::string shotPath, outPath;

private:
    std::unique_ptr<OrchardProcess> run_;  // ends before the X server
};

}  // namespace

TEST_F(WindowClickTest, AClickOnABeltTapsItAndTheLastFrameShowsTheFarm) {
    OrchardProcess* run = Start("12", "shot.png");
    ASSERT_TRUE(run);
    OrchardProcess& orchard = *run;
    ASSERT_TRUE(mouse().ClickAt(540, 960, kBeltX, kBeltY));
    ASSERT_EQ(orchard.Wait(std::chrono::seconds(200)), 0) << orchard.log();

    const std::string summary = ReadText(outPath);
    EXPECT_NE(summary.find("orchard: money"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("farm 0 TOMATO_FARM: 0.00 plants, 0.00 products sold in this run"), std::string::npos)
        << "the tap added nothing: " << summary;

    auto png = LastFrame();
    ASSERT_TRUE(png);
    EXPECT_GT(testsupport::DistinctColours(*png), 20u) << "a blank frame";
    const uint32_t ground = testsupport::PixelAt(*png, kGroundX, kGroundY);
    const uint32_t belt = testsupport::PixelAt(*png, kBeltX, kBeltY);
    EXPECT_GT(Green(ground), Red(ground)) << "the green ground";
    EXPECT_GT(Green(ground), Blue(ground));
    EXPECT_LT(std::abs(Red(belt) - Green(belt)), 24) << "the grey belt";
    EXPECT_LT(std::abs(Green(belt) - Blue(belt)), 24);
}

// The HUD over the farm in the default window: its top and bottom bars are
// drawn over the world, and a click on its Research button reaches the
// button (the research screen opens and no stand-in speaks for it).
TEST_F(WindowClickTest, TheHudShowsOverTheFarmAndItsResearchButtonTakesAClick) {
    OrchardProcess* run = Start("12", "hud.png");
    ASSERT_TRUE(run);
    OrchardProcess& orchard = *run;
    ASSERT_TRUE(mouse().ClickAt(540, 960, kResearchX, kResearchY));
    ASSERT_EQ(orchard.Wait(std::chrono::seconds(200)), 0) << orchard.log();
    EXPECT_EQ(orchard.log().find("#SCREENS# would show ResearchPopup"), std::string::npos) << orchard.log();

    auto png = LastFrame();
    ASSERT_TRUE(png);
    for (auto [x, y] : {std::pair{300, 8}, std::pair{270, 952}}) {
        const uint32_t bar = testsupport::PixelAt(*png, x, y);
        EXPECT_LT(Red(bar) + Green(bar) + Blue(bar), 200) << "the HUD's dark bar at " << x << "," << y;
        EXPECT_GT(Blue(bar), Red(bar));
    }
    const uint32_t header = testsupport::PixelAt(*png, kPopupHeaderX, kPopupHeaderY);
    EXPECT_GT(Blue(header), Red(header) + 60) << "the research popup the button opened";
}

// The research popup from the map in the window: a click on farm 0's
// laboratory opens it, a click on a row's buy button buys one level, and the
// money the run ends with (and the HUD shows in the last frame) is the save's
// less that level's price.
TEST_F(WindowClickTest, TheLaboratoryOpensTheResearchPopupWhereALevelIsBoughtAndTheMoneyFalls) {
    // A farm with money and nothing growing: the money changes only by the purchase.
    folder.Write("data/Save/Save.bytes",
                 R"({"type":0,"farms":[{"level":0,"extractorLevel":0,"plants":0.0,"cropLevels":[0],"vehicleLevels":[0],)"
                 R"("truckLevels":[0],"researchLevels":{},"fruitLevelDiscovered":0}],"money":5000.0,"silos":1,"timestamp":-1,)"
                 R"("tutorialProgress":{"tutorial_Main":100000}})");

    OrchardProcess* run = Start("12", "research.png");
    ASSERT_TRUE(run);
    OrchardProcess& orchard = *run;
    ASSERT_TRUE(mouse().ClickAt(540, 960, kLaboratoryX, kLaboratoryY));
    ASSERT_TRUE(orchard.ReadLogUntil({"ResearchPopup: shown for the farm 0"}, std::chrono::seconds(60))) << orchard.log();
    ASSERT_TRUE(mouse().ClickAt(540, 960, kBuyX, kBuyY));
    ASSERT_EQ(orchard.Wait(std::chrono::seconds(200)), 0) << orchard.log();

    const std::string summary = ReadText(outPath);
    EXPECT_NE(summary.find("orchard: money 4975.00"), std::string::npos) << "5000 less FAST_ROBOTS' 25: " << summary;
    auto png = LastFrame();
    ASSERT_TRUE(png);
    const uint32_t header = testsupport::PixelAt(*png, kPopupHeaderX, kPopupHeaderY);
    EXPECT_GT(Blue(header), Red(header) + 60) << "the research popup's blue header";
}

TEST_F(WindowClickTest, DragsAndWheelNotchesAsFarAsTheyGoLeaveAFarmInView) {
    OrchardProcess* run = Start("20", "shot.png");
    ASSERT_TRUE(run);
    OrchardProcess& orchard = *run;
    // The player's farm is farm 0, at the map's left end; the drags start on the map, between the HUD's bars.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(mouse().DragAt(540, 960, 60, 500, 500, 500));    // beyond the left end
    ASSERT_TRUE(mouse().WheelAt(540, 960, 270, 500, -6));                                   // out
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(mouse().DragAt(540, 960, 270, 250, 270, 760));   // up the map
    ASSERT_TRUE(mouse().WheelAt(540, 960, 270, 500, 8));                                    // in
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(mouse().DragAt(540, 960, 270, 760, 270, 250));   // down the map
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(mouse().DragAt(540, 960, 100, 250, 520, 760));  // corner to corner
    ASSERT_EQ(orchard.Wait(std::chrono::seconds(200)), 0) << orchard.log();

    EXPECT_EQ(orchard.log().find("Valid position not found"), std::string::npos);
    auto png = LastFrame();
    ASSERT_TRUE(png);
    EXPECT_GT(FarmShare(*png), 0.02) << "only sky and grass: the farm is lost";
}
