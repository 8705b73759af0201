// The start-up splash over a real login against orchard-server: each answer
// the server's fault switches give the registration shows what the splash
// shows for it (a connection failure the login-fail popup, whose accept
// restarts the login; "update the client" the force-update popup;
// maintenance nothing; any other code the "LOGIN ERROR" box).
#include <gtest/gtest.h>

#include "KernelTestSupport.h"
#include "LocalServerFixture.h"
#include "LoginServices.h"
#include "game/GameComponents.h"
#include "game/tasks/TaskQuorvantaLoginOrRegister.h"
#include "kernel/KernelComponents.h"
#include "kernel/scenes/RestartManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/text/TestLocalization.h"
#include "presentation/PresentationComponents.h"
#include "screens/ScreensComponents.h"
#include "screens/SplashScreen.h"
#include "screens/TaskRefreshSplashScreen.h"

using namespace quorvanta;

namespace {

// The splash with its popups, the splash's login-error task, and the login
// task in the restart list (a restart runs it again).
constexpr const char* kScene = R"({"objects": [
  {"name": "Splash", "components": [{"type": "UiElement"}, {"type": "SplashScreen",
     "popupError": "Splash/Error", "popupErrorText": "Splash/Error/Text",
     "loginFailPopup": "Splash/LoginFail", "forceUpdatePopup": "Splash/ForceUpdate"}],
   "children": [
     {"name": "Error", "children": [{"name": "Text", "components": [{"type": "Label"}]}]},
     {"name": "LoginFail", "components": [{"type": "UiElement", "startHidden": true},
       {"type": "LoginFailPopup", "descriptionLabel": "Splash/LoginFail/Description"}],
      "children": [{"name": "Description", "components": [{"type": "Label"}]}]},
     {"name": "ForceUpdate", "components": [{"type": "UiElement", "startHidden": true}, {"type": "ForceUpdatePopup"}]}]},
  {"name": "Refresh", "components": [{"type": "TaskRefreshSplashScreen", "splashScreen": "Splash"}]},
  {"name": "Restart", "components": [{"type": "RestartManager", "restartTasks": "Restart/Tasks"}],
   "children": [{"name": "Tasks", "components": [{"type": "TaskManager", "taskContainer": "Restart/Tasks/List"}],
     "children": [{"name": "List", "children": [
       {"name": "Login", "components": [{"type": "TaskQuorvantaLoginOrRegister"}]}]}]}]}]})";

// The login task and the splash are joined only by the message bus and the scene: a failed login
// raises LoginErrorEvent and the splash reacts to it. The fixture listens to the same event to
// know when a login has ended.
class LoginErrorSplashTest : public testsupport::LocalServerFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.output();
        // Files read from the bucket address come from the test's own server.
        settings->_S3BucketURL = server.baseUrl() + "storage/";
        // The scene text names its components by type, so the types have to be registered before
        // it is loaded.
        kernel::RegisterKernelComponents(engine.registry());
        presentation::RegisterPresentationComponents(engine.registry());
        RegisterGameComponents(engine.registry());
        RegisterScreensComponents(engine.registry());

        services.Install(*c, engine, "Server", settings, prefs, transport);
        c->BindInstance<kernel::IMessageBus>(services.bus);
        c->BindInstance(std::make_shared<kernel::TaskManagerSettings>());
        c->Start();
        // The injector is installed on the started container before the scene loads, so that the
        // scene's components can be given their services.
        testsupport::InstallInjector(engine, c);

        // The scene's restart manager is the one the splash's task finds.
        platform::Scene* scene = engine.LoadSceneFromText("Splash", kScene, platform::LoadSceneMode::Additive);
        ASSERT_NE(scene, nullptr);
        restartManager = scene->FindObject("Restart")->GetComponent<kernel::RestartManager>();
        refresh = scene->FindObject("Refresh")->GetComponent<TaskRefreshSplashScreen>();
        refresh->restartManager = restartManager;
        splash = scene->FindObject("Splash")->GetComponent<SplashScreen>();
        login = scene->FindObject("Restart/Tasks/List/Login")->GetComponent<TaskQuorvantaLoginOrRegister>();
        // The handler is built from the address of onError, and TearDown builds it from the same
        // address to take it off again. onError therefore has to be a member that keeps its place,
        // not a local.
        bus->Subscribe<server::LoginErrorEvent>(kernel::BusHandler::Callable<server::LoginErrorEvent>(&onError));
        Step();  // the call engine starts its send loop
    }
    void TearDown() override {
        bus->UnSubscribe<server::LoginErrorEvent>(kernel::BusHandler::Callable<server::LoginErrorEvent>(&onError));
    }

    // Steps until the login completed or announced a failure (bounded).
    void RunLogin(bool start = true) {
        // Cleared before the start so that a failure from an earlier run can't end this wait.
        errors = 0;
        // Pass false when something else, such as a restart, has already started the task;
        // otherwise the login would be started twice.
        if (start) login->DoStart();
        bool done = testsupport::StepUntil(
            engine, [this] { return login->completed || errors > 0; }, [this] { transport.WaitForActivity(20); }, 30);
        // A failed ASSERT leaves only this method, so the test that called it goes on with its own
        // checks.
        ASSERT_TRUE(done) << "the login did not end";
    }
    void Reset() { Send(platform::HttpRequest::Post(server.baseUrl() + "control/reset", platform::FormFields{})); }
    bool ErrorShown() const { return splash->popupError->activeSelf(); }

    std::shared_ptr<kernel::DiContainer> c = std::make_shared<kernel::DiContainer>();
    testsupport::LoginServices services;
    // Copied from services, which must therefore be declared first.
    std::shared_ptr<kernel::MessageBusController> bus = services.bus;
    std::shared_ptr<platform::MemoryPreferenceStore> prefs = std::make_shared<platform::MemoryPreferenceStore>();
    platform::TestLocalization texts;
    // Declared after texts so that the scope ends before the localization it points to is
    // destroyed.
    platform::LocalizationService::Scope useTexts{texts};
    kernel::RestartManager* restartManager = nullptr;
    TaskRefreshSplashScreen* refresh = nullptr;
    SplashScreen* splash = nullptr;
    TaskQuorvantaLoginOrRegister* login = nullptr;
    int errors = 0;
    std::function<void(const server::LoginErrorEvent&)> onError = [this](const server::LoginErrorEvent&) { ++errors; };
};

}  // namespace

TEST_F(LoginErrorSplashTest, EachRefusedRegistrationShowsItsAnswerAndLeavesTheLoginOpen) {
    // Each row gives the server's error code and what the splash must show for it. For code 6 the
    // force-update popup stays hidden and the box reads "LOGIN ERROR", "Result = 2" and "Error
    // code = 6" on three lines; for 13 neither appears.
    struct Case {
        const char* name;
        const char* errorCode;
        bool forceUpdate;
        const char* errorText;  // null: no error box
    };
    const std::vector<Case> cases = {
        {"client must update", "12", true, nullptr},
        {"server in maintenance", "13", false, nullptr},
        {"banned", "6", false, "LOGIN ERROR\nResult = 2\nError code = 6"},
        {"bad parameters", "11", false, "LOGIN ERROR\nResult = 2\nError code = 11"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // All cases share one server and one scene. The previous fault is removed here and the
        // popups are hidden by hand below, or the box of the "banned" case would still be showing
        // in the next one.
        Reset();
        splash->popupError->SetActive(false);
        splash->forceUpdatePopup->HideNow();
        // The fault covers only the registration, which is the call a login makes while no account
        // is saved. Since every case is refused, the next one registers again.
        SetFault({{"kind", "reply"}, {"result", "2"}, {"errorCode", test.errorCode}, {"path", "User/Register"}});
        RunLogin();
        EXPECT_EQ(errors, 1);
        EXPECT_FALSE(login->completed);
        EXPECT_EQ(splash->forceUpdatePopup->isVisible(), test.forceUpdate);
        EXPECT_FALSE(splash->loginFailPopup->isVisible());
        // The box has to be hidden as well as shown correctly: a null errorText means that it must
        // not appear.
        EXPECT_EQ(ErrorShown(), test.errorText != nullptr);
        if (test.errorText) {
            EXPECT_EQ(splash->popupErrorText->text, test.errorText);
        }
    }
    EXPECT_EQ(prefs->GetString("lpid"), "") << "no account was made";
}

TEST_F(LoginErrorSplashTest, AConnectionFailureOffersTheRestartWhichLogsInAgain) {
    SetFault({{"kind", "drop"}, {"times", "-1"}, {"path", "User/Register"}});
    RunLogin();
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(login->completed);
    EXPECT_TRUE(splash->loginFailPopup->isVisible());
    EXPECT_EQ(splash->loginFailPopup->descriptionLabel->text, "UI_LOGIN_FAIL_POPUP_DESCRIPTION");
    EXPECT_FALSE(ErrorShown());

    // The fault has to be lifted before the accept, because accepting starts the login again and
    // it would only be dropped once more.
    Reset();  // the server answers again
    splash->loginFailPopup->OnAcceptButtonClick();
    EXPECT_FALSE(splash->loginFailPopup->isVisible());
    // The accept has already started the login through the restart manager's task list, so this
    // only waits for it to end.
    RunLogin(false);
    EXPECT_TRUE(login->completed) << "the restart ran the login again";
    // The id stayed empty after the refused registrations in the other test; here it shows that
    // the repeated login made an account and saved it.
    EXPECT_GE(prefs->GetString("lpid").size(), 13u);
    EXPECT_FALSE(ErrorShown());
}
