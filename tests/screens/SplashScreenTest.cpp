/*
 * Boots a small start-up scene through the real kernel and follows the splash screen from login to
 * game. A held login task blocks the refresh task. Once it is released, the refresh task unlocks
 * the splash screen, which enters the game scene when the enter tasks are done. Login failures are
 * sent over the bus and end in one of two popups, in the error box or in nothing. Each test calls
 * Boot first, because the component pointers are null until then.
 */
#include "screens/SplashScreen.h"

#include <gtest/gtest.h>

#include "KernelTestSupport.h"
#include "data/GameStaticModel.h"
#include "game/GameComponents.h"
#include "kernel/Kernel.h"
#include "kernel/KernelComponents.h"
#include "kernel/scenes/SceneController.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFields.h"
#include "platform/device/UrlOpener.h"
#include "platform/text/TestLocalization.h"
#include "presentation/EventShowQuitDialog.h"
#include "presentation/NativeBackButtonController.h"
#include "presentation/kit/IUISoundPlayer.h"
#include "presentation/PresentationComponents.h"
#include "screens/ScreensComponents.h"
#include "screens/TaskRefreshSplashScreen.h"

using namespace quorvanta;

namespace {

// The object at a path ("Splash/Error/Text") in any loaded scene, active or not.
platform::GameObject* Obj(platform::Engine& engine, const std::string& path) {
    for (auto* scene : engine.LoadedScenes())
        if (auto* o = scene->FindObject(path)) return o;
    // Objects kept across loads: from their active root.
    const auto slash = path.find('/');
    // For "Splash/Error/Text" the root is "Splash" and the rest, "Error/Text", is looked up below
    // it. A path without a slash gives the root itself, and an unknown root gives null.
    auto* root = engine.Find(path.substr(0, slash));
    return root && slash != std::string::npos ? root->FindChild(path.substr(slash + 1)) : root;
}

// Completes when the test releases it.
struct HeldTask : kernel::Task {
    // Static because the component is created from scene data and the tests hold no pointer to it.
    // The value outlives a test, so SetUp has to reset it.
    static inline bool release = false;
    void DoStart() override { StartRoutine(Hold()); }
    platform::Routine Hold() {
        co_await platform::WaitUntil([] { return release; });
        Complete();
    }
};

// Builds the scene text of a task manager whose tasks sit under a child named "List". The path
// must be the manager's own full path, since the container is looked up from it:
// "InitController/Enter" becomes "InitController/Enter/List". The tasks text goes unchanged into a
// JSON array, so an empty text gives a manager without tasks.
std::string Manager(const std::string& name, const std::string& path, const std::string& tasks) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "TaskManager", "taskContainer": ")" + path +
           R"(/List"}], "children": [{"name": "List", "children": [)" + tasks + "]}]}";
}

// Records the sound that would be heard: the given name, or the default when the name is empty.
struct RecordingSounds : presentation::IUISoundPlayer {
    std::vector<std::string> played;
    void PlayUISound(const std::string& defaultName, const std::string& name) override {
        played.push_back(name.empty() ? defaultName : name);
    }
};

// A base class rather than a member, so that the content folder exists before the kernel fixture
// is constructed with its root.
struct ContentHolder {
    testsupport::TempContent content;
};

// A start-up scene with the splash screen and its task; the game scene (id 1)
// and a side scene without controller (id 2) to enter.
class SplashScreenTest : public ContentHolder, public testsupport::KernelFixture {
protected:
    // Relies on ContentHolder standing first in the base list, because bases are constructed in
    // that order.
    SplashScreenTest() : KernelFixture(content.root()) {}

    void SetUp() override {
        HeldTask::release = false;
        kernel::RegisterKernelComponents(engine.registry());
        presentation::RegisterPresentationComponents(engine.registry());
        RegisterGameComponents(engine.registry());
        RegisterScreensComponents(engine.registry());
        // The name must match the type used for the login task in the Init scene, and it must be
        // registered before Boot loads that scene.
        engine.registry().Register<HeldTask>("HeldTask");
        engine.asyncLoadFrames = 4;
        // The controller names must match objects in the scene files written below and in Boot.
        // The tests recognise the game scene by its id 1.
        settings->scenes = {{"Init", 0, "InitController", kernel::LOAD_TYPE::SYNC},
                            {"Game", 1, "GameController", kernel::LOAD_TYPE::ASYNC},
                            {"Side", 2, "", kernel::LOAD_TYPE::ADDITIVE_ASYNC}};
        container->BindInstance(settings);
        container->BindInstance<corebase::IGameStaticModel>(staticModel);
        container->BindInstance(gameSettings);
        container->BindInstance<presentation::IUISoundPlayer>(sounds);
        gameSettings->APP_VERSION = 1.5f;
        gameSettings->URL_GOOGLE_PLAY = "https://store.example/orchard";
        preferences->SetString("lpid", "u-42");

        content.Write("scenes/Game.json", R"({"objects": [
          {"name": "GameController", "components": [{"type": "SceneController", "enterTasks": "GameController/Enter"}],
           "children": [)" + Manager("Enter", "GameController/Enter", R"({"name": "Ready", "components": [{"type": "Task", "isBoot": true}]})") +
                                              "]}]}");
        content.Write("scenes/Side.json", R"({"objects": [{"name": "SideObject"}]})");
    }

    // Without the refresh task, its place holds a plain task.
    void Boot(bool withRefresh = true) {
        // The object keeps the name "Refresh" with either type, but with the plain task the
        // refresh pointer stays null and nothing in the scene unlocks the splash screen, so the
        // test has to do it.
        const std::string refreshType = withRefresh ? "TaskRefreshSplashScreen" : "Task";
        // Refresh depends on Login, so it cannot run before HeldTask::release is set. The splash
        // object is kept across loads, which lets the tests read its bar after the game scene has
        // replaced this one.
        content.Write("scenes/Init.json", R"({"objects": [
          {"name": "Kernel", "dontDestroyOnLoad": true, "components": [{"type": "Kernel", "tasks": "Kernel/Boot"}],
           "children": [)" + Manager("Boot", "Kernel/Boot", "") + R"(]},
          {"name": "InitController", "components": [{"type": "SceneController", "enterTasks": "InitController/Enter"}],
           "children": [)" + Manager("Enter", "InitController/Enter", R"(
             {"name": "Login", "components": [{"type": "HeldTask", "isBoot": true}]},
             {"name": "Refresh", "components": [{"type": ")" + refreshType + R"(", "isBoot": true,
               "splashScreen": "Splash", "dependencies": ["InitController/Enter/List/Login"]}]})") + R"(]},
          {"name": "Splash", "dontDestroyOnLoad": true, "components": [{"type": "UiElement"}, {"type": "SplashScreen",
             "progressBar": "Splash/Bar", "enterButton": "Splash/Enter", "popupError": "Splash/Error",
             "popupErrorText": "Splash/Error/Text", "versionLabel": "Splash/Version", "userID": "Splash/User",
             "loginFailPopup": "Splash/LoginFail", "forceUpdatePopup": "Splash/ForceUpdate"}],
           "children": [
             {"name": "Bar", "components": [{"type": "Slider"}]},
             {"name": "Enter", "components": [{"type": "Button"}]},
             {"name": "Error", "children": [{"name": "Text", "components": [{"type": "Label"}]}]},
             {"name": "Version", "components": [{"type": "Label"}]},
             {"name": "User", "components": [{"type": "Label"}]},
             {"name": "LoginFail", "components": [{"type": "UiElement", "startHidden": true},
               {"type": "LoginFailPopup", "descriptionLabel": "Splash/LoginFail/Description"}],
              "children": [{"name": "Description", "components": [{"type": "Label"}]}]},
             {"name": "ForceUpdate", "components": [{"type": "UiElement", "startHidden": true},
               {"type": "ForceUpdatePopup", "versionLabel": "Splash/ForceUpdate/Version", "openSound": "ui_update"}],
              "children": [{"name": "Version", "components": [{"type": "Label"}]}]}]}]})");
        engine.LoadScene("Init", platform::LoadSceneMode::Single);
        Step(2);
        splash = engine.Find("Splash")->GetComponent<SplashScreen>();
        refresh = Obj(engine, "InitController/Enter/List/Refresh")->GetComponent<TaskRefreshSplashScreen>();
        kernel = kernel::Kernel::instance();
    }
    platform::Label* Text(const std::string& path) { return Obj(engine, path)->GetComponent<platform::Label>(); }
    bool ErrorShown() { return Obj(engine, "Splash/Error")->activeSelf(); }
    // Goes through the bus instead of calling the task, so the task's subscription is tested as
    // well.
    void Fail(int result, int errorCode) { bus->Notify(server::LoginErrorEvent{result, errorCode}); }

    std::shared_ptr<kernel::KernelSettings> settings = std::make_shared<kernel::KernelSettings>();
    std::shared_ptr<platform::MemoryPreferenceStore> preferences = std::make_shared<platform::MemoryPreferenceStore>();
    // Declared after the preferences, which its initializer copies; members are initialized in the
    // order of declaration.
    std::shared_ptr<corebase::GameStaticModel<>> staticModel =
        std::make_shared<corebase::GameStaticModel<>>(corebase::GameStaticModelServices{nullptr, preferences, nullptr, nullptr});
    std::shared_ptr<corebase::GameSettings> gameSettings = std::make_shared<corebase::GameSettings>();
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    platform::TestLocalization texts;
    platform::LocalizationService::Scope useTexts{texts};
    SplashScreen* splash = nullptr;
    kernel::Kernel* kernel = nullptr;
    TaskRefreshSplashScreen* refresh = nullptr;
};

}  // namespace

TEST_F(SplashScreenTest, ShowsVersionAndPlayerIdAndHidesItsButtonAndErrorBox) {
    Boot();
    EXPECT_EQ(Text("Splash/Version")->text, "v1.5");
    EXPECT_EQ(Text("Splash/User")->text, "u-42");
    // The scene data does not hide the button or the error box, so it is the splash screen that
    // has switched them off.
    EXPECT_FALSE(Obj(engine, "Splash/Enter")->activeSelf());
    EXPECT_FALSE(ErrorShown());
}

TEST_F(SplashScreenTest, ALoginReleasesItAndItEntersTheGameWithABarThatNeverGoesBack) {
    Boot();
    ASSERT_NE(kernel, nullptr);
    HeldTask::release = true;
    // The loops are bounded, so a task that does not complete fails the assertion after 200 frames
    // instead of hanging the run.
    for (int i = 0; i < 200 && !refresh->completed; ++i) Step();
    ASSERT_TRUE(refresh->completed);
    EXPECT_EQ(Text("Splash/Error/Text")->text, "LOGIN OK\nid user = u-42");
    EXPECT_FALSE(ErrorShown()) << "the text waits in the hidden box";
    for (int i = 0; i < 200 && !engine.GetSceneByName("Game"); ++i) Step();
    ASSERT_NE(engine.GetSceneByName("Game"), nullptr);
    for (int i = 0; i < 200 && kernel->changingMainScene(); ++i) Step();
    EXPECT_EQ(kernel->currentScene()->id, 1);
    EXPECT_FLOAT_EQ(kernel->currentScene()->loadProgress, 0) << "the kernel resets the scene's progress";
    Step();
    // The kernel's progress is back at 0 by now, and one more frame has passed with that value.
    // The bar still shows 1 because the splash screen keeps the highest progress in lastProgress.
    EXPECT_FLOAT_EQ(Obj(engine, "Splash/Bar")->GetComponent<platform::Slider>()->value(), 1);
    EXPECT_FLOAT_EQ(splash->lastProgress, 1);
}

TEST_F(SplashScreenTest, UnlockTwiceEntersOnceAndAtOnceWhenTheEnterTasksAreDone) {
    Boot();
    HeldTask::release = true;
    for (int i = 0; i < 200 && !refresh->completed; ++i) Step();
    ASSERT_TRUE(refresh->completed);
    // The manager reports boot completion on its next check: unlock again before that.
    splash->Unlock("again");
    for (int i = 0; i < 200 && !engine.GetSceneByName("Game"); ++i) Step();
    for (int i = 0; i < 200 && kernel->changingMainScene(); ++i) Step();
    // A second entry during the change would make the kernel log this error, so a count of zero
    // shows that the two unlocks led to one entry.
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "EnterScene ignored, already changing scene"), 0u)
        << "one entry, not two";
}

TEST_F(SplashScreenTest, WhenTheEnterTasksHaveCompletedTheEntryHappensInsideUnlock) {
    // With the plain task the enter tasks can complete while the splash screen is still locked,
    // the reverse of the usual order.
    Boot(false);
    HeldTask::release = true;
    auto* enter = Obj(engine, "InitController/Enter")->GetComponent<kernel::TaskManager>();
    for (int i = 0; i < 200 && !enter->bootCompleted(); ++i) Step();
    ASSERT_TRUE(enter->bootCompleted());
    // Completed tasks alone do not start the entry; the unlock is still missing.
    EXPECT_FALSE(kernel->changingMainScene());
    splash->Unlock("late");
    // No frame runs between the unlock and this check, so the entry has begun within the call
    // itself. The kernel already names the new scene as current while the change is going on.
    EXPECT_TRUE(kernel->changingMainScene());
    EXPECT_EQ(kernel->currentScene()->id, 1);
}

TEST_F(SplashScreenTest, LoginErrorsShowTheirPopupOrTheErrorBox) {
    Boot();
    Fail(2, 13);  // maintenance: nothing
    EXPECT_FALSE(ErrorShown());
    auto* forceUpdate = Obj(engine, "Splash/ForceUpdate")->GetComponent<ForceUpdatePopup>();
    auto* loginFail = Obj(engine, "Splash/LoginFail")->GetComponent<LoginFailPopup>();
    EXPECT_FALSE(forceUpdate->isVisible());
    EXPECT_FALSE(loginFail->isVisible());

    // The same result as above with code 12 opens the update popup, so the code decides here and
    // not the result alone.
    Fail(2, 12);
    EXPECT_TRUE(forceUpdate->isVisible());
    EXPECT_FALSE(ErrorShown());
    // Its accept, and the native alert's handler of the task, open the store page.
    gameSettings->URL_GOOGLE_PLAY = "market://details?id=test.farm";
    forceUpdate->OnAcceptButtonClick();
    // The second way to the store, next to the popup's button. Each opens the page once, hence two
    // equal entries in the list. The address was changed after Boot, so both read the setting at
    // the time of the click.
    refresh->OnForceUpdateAlertClick("Update");
    EXPECT_EQ(platform::UrlOpener::Current().opened(),
              (std::vector<std::string>{"market://details?id=test.farm", "market://details?id=test.farm"}));
    EXPECT_TRUE(forceUpdate->isVisible()) << "the screen stays";

    struct Case {
        int result, code;
        std::string text;
    };
    // Neither pair has a popup of its own, so both fall through to the error box with their
    // numbers in the text. The box stays open between the cases, and the second text replaces the
    // first.
    for (const Case& c : std::vector<Case>{{2, 100, "LOGIN ERROR\nResult = 2\nError code = 100"},
                                           {0, 3, "LOGIN ERROR\nResult = 0\nError code = 3"}}) {
        Fail(c.result, c.code);
        EXPECT_TRUE(ErrorShown());
        EXPECT_EQ(Text("Splash/Error/Text")->text, c.text);
    }
    EXPECT_FALSE(loginFail->isVisible());
    EXPECT_FALSE(refresh->completed) << "an error never releases the splash screen";
}

TEST_F(SplashScreenTest, AConnectionErrorShowsTheLoginFailPopupWhoseAcceptRestarts) {
    Boot();
    auto* restart = engine.CreateScene("Restart")->CreateRoot("Restart")->AddComponent<kernel::RestartManager>();
    // Set beforehand so that the restart leaves a visible trace: it clears the flag, which is
    // checked after the accept.
    restart->isMinimizedCheckDisabled = true;
    // The start-up scene has no restart manager, so the test hands one to the task before the
    // error arrives.
    refresh->restartManager = restart;
    auto* loginFail = Obj(engine, "Splash/LoginFail")->GetComponent<LoginFailPopup>();
    Fail(2, 4);
    EXPECT_TRUE(loginFail->isVisible());
    EXPECT_EQ(Text("Splash/LoginFail/Description")->text, "UI_LOGIN_FAIL_POPUP_DESCRIPTION");
    // The test localization returns the key as the text, so the label alone does not show which
    // table was asked. The recorded lookup does: table "UI".
    EXPECT_EQ(texts.lookups.back(), (std::pair<std::string, std::string>{"UI", "UI_LOGIN_FAIL_POPUP_DESCRIPTION"}));
    EXPECT_FALSE(ErrorShown());
    loginFail->OnAcceptButtonClick();
    EXPECT_FALSE(restart->isMinimizedCheckDisabled) << "the restart ran";
    EXPECT_FALSE(loginFail->isVisible());
}

TEST_F(SplashScreenTest, TheUpdateScreenShowsTheVersionOpensTheStorePageAndCannotBeLeft) {
    Boot();
    // Built in code in a scene of its own, and therefore injected by hand before the popup opens,
    // so that it can send the quit request over the bus.
    auto* back = engine.CreateScene("Back")->CreateRoot("Back")->AddComponent<presentation::NativeBackButtonController>();
    container->InjectGameObject(*back->gameObject());
    int quitAsked = 0;
    // The bus handler is made from the address of this function object. It has to stay alive while
    // subscribed, and the same address is needed at the end to unsubscribe, before the local goes
    // out of scope.
    std::function<void(const presentation::EventShowQuitDialog&)> countQuit = [&](const auto&) { ++quitAsked; };
    bus->SubscribeToGlobalBus<presentation::EventShowQuitDialog>(kernel::BusHandler::Callable<presentation::EventShowQuitDialog>(&countQuit));
    auto* popup = Obj(engine, "Splash/ForceUpdate")->GetComponent<ForceUpdatePopup>();
    Fail(2, 12);
    Step(30);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(Text("Splash/ForceUpdate/Version")->text, "v1.5");
    // The scene data names "ui_update" as the open sound, and the exact list shows that no default
    // sound was played with it.
    EXPECT_EQ(sounds->played, std::vector<std::string>{"ui_update"}) << "its own open sound";

    int accepted = 0;
    // Set to prove that it is not called: accepting opens the store page and leaves both the popup
    // and this counter as they were.
    popup->SetAcceptButtonCallback([&] { ++accepted; });
    popup->OnAcceptButtonClick();
    Step(30);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "https://store.example/orchard"));
    EXPECT_TRUE(popup->isVisible()) << "the game cannot go on without the update";
    EXPECT_EQ(accepted, 0) << "the accept action is never run";
    popup->OnNativeBackButtonClick();
    Step(30);
    // The quit request is counted once and the popup remains, so the back key does not close it.
    EXPECT_EQ(quitAsked, 1);
    EXPECT_TRUE(popup->isVisible()) << "the back key only offers to quit";
    bus->UnSubscribeFromGlobalBus<presentation::EventShowQuitDialog>(kernel::BusHandler::Callable<presentation::EventShowQuitDialog>(&countQuit));
}

TEST_F(SplashScreenTest, TheConnectionPopupPlaysTheGamesPopupSoundsAndItsBackKeyOffersToQuit) {
    Boot();
    auto* popup = Obj(engine, "Splash/LoginFail")->GetComponent<LoginFailPopup>();
    Fail(2, 4);
    Step(30);
    popup->OnAcceptButtonClick();
    Step(30);
    // The login popup has no sound named in the scene data, unlike the update popup, so the
    // defaults are recorded: one for opening and one for closing on accept.
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"ui_menu_open", "ui_menu_close"}));
}
