// The shipped transition screens (menu scene "LoadingScreens"): what they
// show, their fading texts, the back key that only asks to quit, and the
// time-machine screen that closes itself.
#include "screens/loading/LoadingScreens.h"

#include "ScreensFixture.h"
#include "presentation/EventShowQuitDialog.h"
#include "presentation/NativeBackButtonController.h"
#include "presentation/MenuController.h"

namespace {

using namespace screenstest;

// Plays the transition screens with the back-key controller and a message bus in place. SetUp
// builds a kernel object, binds its menu controller and the bus, subscribes a counter to the
// quit-dialog event and injects the object, all before the game starts and the menus load. A test
// then fetches a screen by name, shows it and lets the driver run time, because visibility and
// fades are judged after frames have passed. The counter is how the first test tells that a back
// press was answered without closing the screen.
class LoadingScreensTest : public ScreensFixture {
protected:
    void SetUp() override {
        auto* kernel = engine.CreateScene("Kernel")->CreateRoot("Kernel");
        auto* controller = kernel->AddComponent<presentation::MenuController>();
        container->Bind<presentation::MenuController>().FromInstance(controller);
        container->BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
        bus->SubscribeToGlobalBus<presentation::EventShowQuitDialog>(
            kernel::BusHandler::Callable<presentation::EventShowQuitDialog>(&countQuit));
        kernel->AddComponent<presentation::NativeBackButtonController>();
        // Injection comes after both bindings and both components, so that what the components ask
        // for is already in the container.
        container->InjectGameObject(*kernel);
        Start({TestSaveFarm()});
        BindGame();
        LoadMenus("LoadingScreens");
    }
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    int quitAsked = 0;
    // A member rather than a local of SetUp: the subscription receives its address, so the
    // function has to outlive SetUp.
    std::function<void(const presentation::EventShowQuitDialog&)> countQuit = [this](const auto&) { ++quitAsked; };
};

TEST_F(LoadingScreensTest, TheEvolutionScreenShowsTheNewFruitAndForgetsTheFarmWhenItHides) {
    auto* screen = Menu<EvolutionLoadingScreen>("EvolutionLoadingScreen");
    ASSERT_NE(screen, nullptr);
    Farm(0).dynamicModel->level = 2;
    screen->SetFarmModel(&Farm(0));
    static_cast<IEvolutionLoadingScreen*>(screen)->Show();
    driver.RunSeconds(0.5);
    EXPECT_TRUE(driver.IsVisible("EvolutionLoadingScreen"));
    EXPECT_EQ(driver.Sprite("EvolutionLoadingScreen/Icon"), "tomato_evolution_2");
    EXPECT_EQ(driver.Text("EvolutionLoadingScreen/FruitName"), "Sunny tomato") << "FRUIT_0_2 of the sheet FRUITS";
    driver.PressBackKey();
    driver.RunSeconds(0.3);
    EXPECT_TRUE(screen->isVisible()) << "the back key never closes a transition screen";
    EXPECT_EQ(quitAsked, 1) << "it asks to quit";
    driver.TapAt({10, 10});
    driver.RunSeconds(0.3);
    EXPECT_TRUE(screen->isVisible()) << "nor does a tap";
    static_cast<IEvolutionLoadingScreen*>(screen)->Hide();
    // Checked with no time run after Hide, so the farm is dropped in the call itself and not at
    // the end of a closing animation.
    EXPECT_EQ(screen->farmModel, nullptr);
}

TEST_F(LoadingScreensTest, TheSeedScreensWriteGroupedNumbersAndFadeTheirTextsInWhenTold) {
    for (const char* name : {"PrestigeLoadingScreen", "ArcaneLoadingScreen"}) {
        SCOPED_TRACE(name);
        // The lookup by this type gives null for the arcane screen's name, so the next line tries
        // the other type; from there both are driven through their common interface.
        ISeedsLoadingScreen* screen = Menu<PrestigeLoadingScreen>(name);
        if (!screen) screen = Menu<ArcaneLoadingScreen>(name);
        ASSERT_NE(screen, nullptr);
        screen->SetTotalSeeds(42);
        screen->SetSeedsEarned(1234567);
        screen->Show();
        driver.RunSeconds(0.5);
        EXPECT_EQ(driver.Text(std::string(name) + "/Texts/Total"), "42");
        EXPECT_EQ(driver.Text(std::string(name) + "/Texts/Earned"), "+1,234,567");
        EXPECT_FLOAT_EQ(driver.Alpha(std::string(name) + "/Texts/Total"), 0) << "the texts wait for their fade";
        screen->ShowUiCanvasGroup();
        driver.RunSeconds(0.5);
        // Bounds the fade from both sides: 0.5 seconds after the call it is under way, and at 1.1
        // seconds it must have ended at full alpha.
        EXPECT_GT(driver.Alpha(std::string(name) + "/Texts/Total"), 0.3f);
        EXPECT_LT(driver.Alpha(std::string(name) + "/Texts/Total"), 0.95f) << "half-way through the fade";
        driver.RunSeconds(0.6);
        EXPECT_FLOAT_EQ(driver.Alpha(std::string(name) + "/Texts/Total"), 1);
        screen->Hide();
        screen->Show();
        driver.RunSeconds(0.1);
        EXPECT_FLOAT_EQ(driver.Alpha(std::string(name) + "/Texts/Total"), 0) << "transparent again at each show";
        screen->Hide();
        driver.RunSeconds(0.5);
    }
    auto* prestige = Menu<PrestigeLoadingScreen>("PrestigeLoadingScreen");
    prestige->SetBackgroundColor(platform::Color::White());
    EXPECT_EQ(driver.ColorOf("PrestigeLoadingScreen/Frame"), platform::Color::White());
}

TEST_F(LoadingScreensTest, TheTimeMachineScreenClosesItself1Point4SecondsAfterItsOpening) {
    auto* screen = Menu<TimeMachineLoadingScreen>("TimeMachineLoadingScreen");
    ASSERT_NE(screen, nullptr);
    screen->Show();
    // The delay counts from the end of the opening animation, so that length is read from the
    // screen: still visible at open + 1.3, gone at open + 1.5, which brackets the 1.4 seconds.
    const float open = screen->uiElement->InAnimationsFinishTime();
    driver.RunSeconds(open + 1.3);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(driver.Find("TimeMachineLoadingScreen/Particle")->GetComponent<platform::ParticleSystem>()->isPlaying());
    driver.RunSeconds(0.2);
    EXPECT_FALSE(screen->isVisible());
}

}  // namespace
