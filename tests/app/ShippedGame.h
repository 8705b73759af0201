#pragma once
// The whole game as the executable runs it, for the tests of the shipped
// scenes: GameStart is one start of the game process on a device's data
// folder (its own engine, the content's texts, the composition root booting
// the start-up scene), stepped with a fixed frame time; ShippedGameTest runs
// orchard-server on loopback with the secret the game ships with, and can pin
// the server's and the device's clocks so that time away is exact.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameBoot.h"
#include "LocalServerFixture.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "game/save/SaveSystem.h"
#include "game/GameController.h"
#include "screens/SplashScreen.h"
#include "kernel/Kernel.h"
#include "kernel/scenes/RestartManager.h"
#include "kernel/di/Context.h"
#include "platform/text/Localization.h"
#include "platform/core/Log.h"
#include "platform/time/WallClock.h"
#include "world/selection/SelectController.h"
#include "world/selection/SelectSystem.h"

namespace apptest {

constexpr float kFrame = 1.0f / 60;

// Where a graphic of the object stands in the UI's draw order (-1: none drawn).
long DrawIndex(platform::Engine& engine, const platform::GameObject* object);
// Whether the screen rectangles of two UI objects share any area.
bool ScreenRectsOverlap(const platform::GameObject& a, const platform::GameObject& b);

class GameStart {
public:
    GameStart(const std::string& serverUrl, const std::string& dataDir);
    ~GameStart();

    // The tests of the shipped scenes play the farm from its first frame: the
    // tutorials are off (the development build's switch, in a release build
    // of the tests too) unless asked for.
    bool Start(bool withTutorials = false);
    // Steps until the game scene's controller runs the game, at most `seconds` of game time.
    bool ReachGame(double seconds = 30);
    // Plays `seconds` of game time, tapping the first farm's belt every
    // `tapEvery` seconds: through the map's touch selection, and through the
    // farm system when the map has no belt to tap.
    void Play(double seconds, double tapEvery);
    void Tap();
    // A player's tap at the centre of a UI object (false without one); the next frame takes it.
    static bool TapOn(const platform::GameObject* object);
    void Step(double seconds);
    // Steps until `done` holds, at most `seconds` of game time; whether it held.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10);
    void Restart(double stepSeconds = 0.5) {
        boot_.container().Resolve<kernel::RestartManager>()->Restart();
        Step(stepSeconds);
    }
    // The quit save point, with its upload answered.
    bool Quit() {
        engine_.Quit();
        return boot_.SendLastCalls();
    }

    quorvanta::GameController* Controller() const;
    quorvanta::FarmSystem& Farms() const { return *Controller()->collaborators().farmSystem; }
    double Money() const { return Controller()->model->currentMoney; }
    std::string SceneName() const;
    quorvanta::SplashScreen* Splash() const;
    // The first farm's belt on the map, when the map shows it.
    quorvanta::SelectController* Belt() const;
    // The game scene's container (the scene context of "GameScene").
    kernel::DiContainer& SceneContainer() const;
    quorvanta::SelectSystem& Selection() const { return *SceneContainer().Resolve<quorvanta::SelectSystem>(); }
    quorvanta::SaveSystem& Saves() { return *boot_.container().Resolve<quorvanta::SaveSystem>(); }
    quorvanta::IdleEventSystem& Events() { return *boot_.container().Resolve<quorvanta::IdleEventSystem>(); }
    server::CoreServerSettings& ServerSettings() { return boot_.serverSettings(); }
    orchard::GameBoot& boot() { return boot_; }
    platform::Engine& engine() { return engine_; }

    int selectionTaps = 0, farmTaps = 0;
    // The daily reward opens by itself each time the game scene starts; the
    // tests that play the farm close it as soon as it shows, unless they keep it.
    bool keepDailyReward = false;
    int dailyRewardsClosed() const { return dailyRewardsClosed_; }
    // The start-up sale offer opens over the HUD once per session (after the
    // daily reward); the player of these tests taps its close button as soon
    // as it shows, again every half second while it stays open. A test of the
    // offer keeps it open (false) and closes it itself.
    bool closeSaleOffer = true;
    int saleOfferCloseTaps = 0;

private:
    // One frame, then the daily reward and the sale offer closed when they show and are not kept.
    void Frame();
    void CloseDailyReward();
    void CloseSaleOffer();
    int dailyRewardsClosed_ = 0;
    int saleTapWait_ = 0;

    static orchard::GameBoot::Options Options(const std::string& serverUrl, const std::string& dataDir);

    platform::Engine engine_;
    platform::Localization localization_;
    platform::LocalizationService::Scope useLocalization_{localization_};
    orchard::GameBoot boot_;
};

class ShippedGameTest : public testsupport::LocalServerFixture {
protected:
    // A time of the server's fixed clock (2027-01-15).
    static constexpr int64_t kServerStart = 1800000000;

    ShippedGameTest();
    void SetUp() override { ASSERT_TRUE(server.running()) << server.output(); }
    void TearDown() override;

    // The server's clock fixed at `serverTime`, and the device's clock
    // stopped: the game's server time then stands at the time of its last
    // login until the test moves the device's clock.
    void PinClocks(int64_t serverTime = kServerStart);
    // The device's local save made the growing tomato farm of the game
    // suites' fixtures ("GrowingFarm.save.json"), before its first registration.
    void UseGrowingFarmSave();
    // The last lines of the game's log, for a failure's message.
    std::string LogTail(size_t count = 30) const;
    // How many requests of that path the server has seen.
    int RequestsOf(const std::string& path);
    // A start of the game on the device that has reached the game scene and
    // run a second of it (the splash gone, the start-up tutorial's task run).
    std::unique_ptr<GameStart> StartPlaying(bool withTutorials);

    testsupport::TempContent device;
    std::string dataDir = device.root() + "/data";
    platform::FixedWallClock deviceClock{platform::DateTime::FromUnixSeconds(kServerStart)};

private:
    std::unique_ptr<platform::WallClock::Scope> useDeviceClock_;
};

}  // namespace apptest
