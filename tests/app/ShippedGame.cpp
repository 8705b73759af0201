/*
 * Starts, steps and plays the whole game for the tests, and prepares the server, clocks and save
 * it runs against. Step, StepUntil and Play all move time through Frame, which closes the daily
 * reward and the sale offer after each engine step unless told to keep them. The controller, belt
 * and scene container are looked up anew on every call, so no scene object is held here. Start
 * must succeed before ReachGame, and whatever reads the farm or the scene container needs the game
 * scene loaded.
 */
#include "ShippedGame.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "game/save/CommonSaveModel.h"
#include "kernel/GameSettings.h"
#include "platform/core/Application.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "screens/shop/SalePopup.h"
#include "screens/quests/DailyRewardPopup.h"
#include "server/account/LoginTasks.h"

namespace apptest {

long DrawIndex(platform::Engine& engine, const platform::GameObject* object) {
    auto order = platform::GraphicsInDrawOrder(engine);
    auto it = std::find_if(order.begin(), order.end(), [&](auto* g) { return g->gameObject() == object; });
    return it == order.end() ? -1 : static_cast<long>(it - order.begin());
}

// The comparisons are strict, so rectangles that only touch do not overlap: with x from 0 to 10
// and from 10 to 20, 10 < 10 fails.
bool ScreenRectsOverlap(const platform::GameObject& a, const platform::GameObject& b) {
    const platform::Rect r = platform::RectTransform::ScreenRectOf(a), q = platform::RectTransform::ScreenRectOf(b);
    return r.min().x < q.max().x && q.min().x < r.max().x && r.min().y < q.max().y && q.min().y < r.max().y;
}

GameStart::GameStart(const std::string& serverUrl, const std::string& dataDir)
    : engine_(testsupport::ContentRoot()),
      localization_(testsupport::ContentRoot()),
      boot_(engine_, Options(serverUrl, dataDir)) {}  // a new engine: a new run of the game

// The values both save slots share live as long as the process.
GameStart::~GameStart() { quorvanta::CommonSaveModel::Clear(); }

orchard::GameBoot::Options GameStart::Options(const std::string& serverUrl, const std::string& dataDir) {
    orchard::GameBoot::Options o;
    o.serverAddress = serverUrl;  // as `orchard --server URL`: the storage bucket follows the server address
    o.dataDir = dataDir;
    return o;
}

// The switches come after the boot's start because the settings are looked up in its container,
// and before the caller steps the first frame.
bool GameStart::Start(bool withTutorials) {
    if (!boot_.Start()) return false;
    if (!withTutorials) {
        // The development build's switch, which a release build of the tests has too.
        engine_.Service<platform::Application>().isDevelopmentBuild = true;
        if (auto settings = boot_.container().TryResolve<corebase::GameSettings>()) settings->TUTORIAL_DISABLED = true;
    }
    return true;
}

bool GameStart::ReachGame(double seconds) {
    return StepUntil([this] { return Controller() && Controller()->isEnabled; }, seconds);
}

// Tests the condition before each frame and once more after the last, so one that already holds
// costs no frame and one met by the final frame still counts. Ten seconds are 600 frames.
bool GameStart::StepUntil(const std::function<bool()>& done, double seconds) {
    for (int f = 0; f < seconds / kFrame; ++f) {
        if (done()) return true;
        Frame();
    }
    return done();
}

// The timer restarts from zero at each tap, so the interval rounds up to whole frames: 0.04 s
// takes three frames, which is 0.05 s.
void GameStart::Play(double seconds, double tapEvery) {
    double sinceTap = 0;
    for (int f = 0; f < seconds / kFrame; ++f) {
        if ((sinceTap += kFrame) >= tapEvery) {
            sinceTap = 0;
            Tap();
        }
        Frame();
    }
}

void GameStart::Tap() {
    auto* farm = Farms().GetModel(0);
    if (!farm) return;
    // The rise in plants is what tells whether a click on the belt counted; a tap without effect
    // leaves both counters alone.
    const double before = farm->plants();
    if (quorvanta::SelectController* belt = Belt()) {
        Selection().ClickSelectController(*belt);
        if (farm->plants() > before) ++selectionTaps;
    } else if (Farms().AddPlants(*farm)) {
        ++farmTaps;
    }
}

bool GameStart::TapOn(const platform::GameObject* object) {
    if (!object) return false;
    const platform::Rect r = platform::RectTransform::ScreenRectOf(*object);
    platform::PointerInput::Current().Tap({r.x + r.width / 2, r.y + r.height / 2});
    return true;
}

void GameStart::Frame() {
    boot_.StepFixed(kFrame);
    CloseDailyReward();
    CloseSaleOffer();
}

void GameStart::CloseDailyReward() {
    if (keepDailyReward) return;
    auto* object = engine_.Find(quorvanta::DailyRewardPopup::kMenuName);
    auto* popup = object ? object->GetComponent<quorvanta::DailyRewardPopup>() : nullptr;
    if (!popup || !popup->isVisible()) return;
    popup->Hide();
    ++dailyRewardsClosed_;
}

void GameStart::CloseSaleOffer() {
    if (!closeSaleOffer) return;
    for (auto* popup : engine_.FindObjectsOfType<quorvanta::SalePopup>()) {
        if (!popup->isVisible()) continue;
        // On first sight the wait is 0 and the tap goes out at once. The wait then becomes 29, as
        // kFrame is slightly over 1/60 and the quotient is cut to a whole number; 29 frames count
        // it down to 0 and the 30th taps again, half a second later.
        if (saleTapWait_-- > 0) return;
        saleTapWait_ = static_cast<int>(0.5 / kFrame);
        if (TapOn(popup->gameObject()->FindChild("Panel/CloseButton"))) ++saleOfferCloseTaps;
        return;
    }
    // With no offer visible the wait is cleared, so the next one is tapped on the frame it shows.
    saleTapWait_ = 0;
}

void GameStart::Step(double seconds) {
    for (int f = 0; f < seconds / kFrame; ++f) Frame();
}

quorvanta::GameController* GameStart::Controller() const {
    auto found = engine_.FindObjectsOfType<quorvanta::GameController>();
    return found.empty() ? nullptr : found.front();
}

std::string GameStart::SceneName() const {
    auto* kernel = kernel::Kernel::instance();
    return kernel && kernel->currentScene() ? kernel->currentScene()->sceneName : "";
}

quorvanta::SplashScreen* GameStart::Splash() const {
    auto* object = engine_.Find("SplashScreen");
    return object ? object->GetComponent<quorvanta::SplashScreen>() : nullptr;
}

// An inactive belt is passed over, and a null result sends Tap to the farm system.
quorvanta::SelectController* GameStart::Belt() const {
    for (auto* selectable : engine_.FindObjectsOfType<quorvanta::SelectController>())
        if (selectable->type == quorvanta::SelectController::eType::CONVEYOR_BELT && selectable->farmTypeIndex == 0 &&
            selectable->gameObject()->activeInHierarchy())
            return selectable;
    return nullptr;
}

// Call this only once the game scene is loaded: its object and context are expected to exist.
kernel::DiContainer& GameStart::SceneContainer() const {
    auto* context = engine_.Find("GameScene")->GetComponent<kernel::SceneContext>();
    return *context->container();
}

ShippedGameTest::ShippedGameTest() : LocalServerFixture([] {
    // The server signs with the secret the game ships with.
    testsupport::LocalServer::Options options;
    options.secret.clear();
    return options;
}()) {}

void ShippedGameTest::TearDown() { useDeviceClock_.reset(); }

void ShippedGameTest::PinClocks(int64_t serverTime) {
    FixServerClock(serverTime);
    // A second call moves the server's clock but keeps the override already in place and leaves
    // the device's time alone.
    if (!useDeviceClock_) useDeviceClock_ = std::make_unique<platform::WallClock::Scope>(deviceClock);
}

void ShippedGameTest::UseGrowingFarmSave() {
    std::filesystem::create_directories(dataDir + "/Save");
    // The copy throws when the save file already exists, so this belongs before the game's first
    // start.
    std::filesystem::copy_file(testsupport::ContentRoot() + "/../tests/game/fixtures/GrowingFarm.save.json",
                               dataDir + "/Save/Save.bytes");
}

int ShippedGameTest::RequestsOf(const std::string& path) { return Requests().value(path, 0); }

std::unique_ptr<GameStart> ShippedGameTest::StartPlaying(bool withTutorials) {
    auto start = std::make_unique<GameStart>(server.baseUrl(), dataDir);
    // Plain expectations, as fatal assertions cannot be used in a function that returns a value;
    // the caller gets the start object even after a failure.
    EXPECT_TRUE(start->Start(withTutorials));
    EXPECT_TRUE(start->ReachGame()) << LogTail();
    start->Step(1);
    return start;
}

std::string ShippedGameTest::LogTail(size_t count) const {
    auto entries = log.Entries();
    std::string tail;
    // Testing the size first keeps the unsigned subtraction from wrapping: 100 entries with a
    // count of 30 start at 70, and 12 entries start at 0.
    for (size_t i = entries.size() > count ? entries.size() - count : 0; i < entries.size(); ++i)
        tail += std::string(platform::LogLevelName(entries[i].level)) + " " + entries[i].text.substr(0, 300) + "\n";
    return tail;
}

}  // namespace apptest
