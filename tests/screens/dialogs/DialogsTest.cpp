// The shipped small dialogs (menu scene "Dialogs") over the shared popup
// background: the question with its back-key choice, the message, the wait
// indicator and the rate prompt; each opens on top of the popup queue.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "presentation/MenuController.h"
#include "presentation/NativeBackButtonController.h"
#include "presentation/PopupBackground.h"
#include "presentation/EventShowQuitDialog.h"
#include "presentation/kit/ConfirmationPopup.h"
#include "screens/dialogs/LabelPopup.h"
#include "screens/dialogs/RatePopup.h"
#include "screens/dialogs/WaitPopup.h"

namespace {

using namespace screenstest;
using presentation::ConfirmationPopup;

// Loads the dialog menus over one shared popup background and plays them as a player would, with
// taps, the back key and simulated time. SetUp builds the surroundings first: a menu controller
// and a back-button component on a kernel object, a message bus, and the background. Once these
// are bound and injected it loads the menus. A test then opens a dialog with Open, sends input,
// and reads back its visibility, its callbacks or the log. Back presses that no dialog takes turn
// up as quit events on the bus, which quitAsked counts.
class DialogsTest : public ScreensFixture {
protected:
    void SetUp() override {
        auto* kernel = engine.CreateScene("Kernel")->CreateRoot("Kernel");
        controller = kernel->AddComponent<presentation::MenuController>();
        container->Bind<presentation::MenuController>().FromInstance(controller);
        // The bus is bound by its subscriber interface while the test listens on the same object,
        // so a quit event published through it reaches quitAsked.
        container->BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
        bus->SubscribeToGlobalBus<presentation::EventShowQuitDialog>(
            kernel::BusHandler::Callable<presentation::EventShowQuitDialog>(&countQuit));
        back = kernel->AddComponent<presentation::NativeBackButtonController>();
        // The scene text wires events by object and method name: the start of the hide animation
        // and a click both call the PopupBackground component, so renaming either method has to be
        // matched here.
        engine.LoadSceneFromText("Background", R"({"objects": [{"name": "PopupBackground", "components": [
            {"type": "Canvas", "overrideSorting": true},
            {"type": "UiElement", "startHidden": true, "animationDuration": 0.2,
             "onOutAnimationStart": [{"target": "PopupBackground", "method": "OnPopupBackgroundOutAnimationStart"}]},
            {"type": "Image", "color": "#00000099"},
            {"type": "Button", "onClick": [{"target": "PopupBackground", "method": "OnButtonClick"}]},
            {"type": "PopupBackground"}]}]})",
                                 platform::LoadSceneMode::Additive);
        auto* background = driver.Find("PopupBackground");
        container->Bind<presentation::PopupBackground>().FromInstance(
            background->GetComponent<presentation::PopupBackground>());
        // Injection waits until the controller, the bus and the background are all bound, so
        // either object can be given any of the three.
        container->InjectGameObject(*background);
        container->InjectGameObject(*kernel);
        BindGame();
        LoadMenus("Dialogs");
    }
    // Shows the dialog and lets 0.3 s pass, longer than the background's 0.2 s animation, so the
    // input that follows meets a settled screen.
    template <typename T>
    T& Open(const std::string& name) {
        T* popup = Menu<T>(name);
        EXPECT_NE(popup, nullptr) << name;
        popup->Show();
        driver.RunSeconds(0.3);
        return *popup;
    }
    void Back() {
        driver.PressBackKey();
        driver.RunSeconds(0.3);
    }

    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    // The subscription is given this member's address, so the member has to stay in place for as
    // long as the bus may call it.
    std::function<void(const presentation::EventShowQuitDialog&)> countQuit = [this](const auto&) { ++quitAsked; };
    presentation::MenuController* controller = nullptr;
    presentation::NativeBackButtonController* back = nullptr;
    int quitAsked = 0;
};

TEST_F(DialogsTest, TheQuestionRunsTheActionOfTheButtonAfterHidingAndTheBackKeyFollowsItsChoice) {
    auto& popup = Open<ConfirmationPopup>("ConfirmationPopup");
    EXPECT_EQ(controller->PeekTopPopup(), &popup) << "an open popup is on top of the queue";
    std::vector<std::string> ran;
    // The text is chosen when the action runs, not when it is set: an action called before the
    // popup had hidden would record "accept while shown" and fail the comparison at the end.
    popup.SetAcceptButtonCallback([&] { ran.push_back(popup.isVisible() ? "accept while shown" : "accept"); });
    popup.SetCancelButtonCallback([&] { ran.push_back(popup.isVisible() ? "cancel while shown" : "cancel"); });
    popup.SetDescriptionText("Spend 10 gems?");
    EXPECT_EQ(driver.Text("ConfirmationPopup/Description"), "Spend 10 gems?");

    ASSERT_TRUE(driver.Tap("ConfirmationPopup/AcceptButton")) << driver.lastError();
    Back();  // hidden: the back key asks to quit instead
    popup.Show();
    driver.RunSeconds(0.3);
    Back();  // the back key cancels by default
    popup.SetAcceptAsNativeBackButton();
    popup.Show();
    driver.RunSeconds(0.3);
    Back();
    popup.Show();
    driver.RunSeconds(0.3);
    Back();  // the choice stays until set again
    popup.SetCancelAsNativeBackButton();
    popup.Show();
    driver.RunSeconds(0.3);
    ASSERT_TRUE(driver.Tap("ConfirmationPopup/CancelButton"));
    // In order: accept tapped, back as cancel, back as accept twice, cancel tapped. The back press
    // made while the popup was hidden adds nothing here and is the one quit event counted below.
    EXPECT_EQ(ran, (std::vector<std::string>{"accept", "cancel", "accept", "accept", "cancel"}));
    EXPECT_EQ(quitAsked, 1);
}

TEST_F(DialogsTest, ATapOnTheBackgroundCancelsTheQuestionAndAnAcceptWithoutActionOnlyHides) {
    auto& popup = Open<ConfirmationPopup>("ConfirmationPopup");
    bool cancelled = false;
    popup.SetCancelButtonCallback([&] { cancelled = true; });
    driver.TapAt({20, 20});  // outside the panel: the shared background
    driver.RunSeconds(0.3);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(cancelled);

    popup.Show();
    driver.RunSeconds(0.3);
    // No accept action was set in this test and the cancel action is cleared by hand, so the click
    // finds nothing to run and just hides the popup.
    popup._cancelCallback = nullptr;
    popup.OnAcceptButtonClick();
    EXPECT_FALSE(popup.isVisible());

    popup.SetAcceptAsNativeBackButton();
    popup._acceptCallback = [] {};
    // Deactivating the object resets the popup, unlike a plain hide, after which the first test
    // still finds its actions and its back-key choice in place.
    popup.gameObject()->SetActive(false);
    EXPECT_FALSE(popup._acceptCallback) << "disabled: its actions are dropped";
    EXPECT_FALSE(popup.isAcceptNativeBackButton()) << "and the back key cancels again";
}

TEST_F(DialogsTest, TheMessageAcceptsOnItsButtonAndTheBackKeyButNotOnTheBackground) {
    auto& popup = Open<quorvanta::LabelPopup>("LabelPopup");
    popup.SetTitleText("Linked");
    popup.SetDescriptionText("Your account is now linked.");
    EXPECT_EQ(driver.Text("LabelPopup/Title"), "Linked");
    EXPECT_EQ(driver.Text("LabelPopup/AcceptButton/Text"), "OK") << "the shipped English text";
    int accepted = 0;
    popup.SetAcceptButtonCallback([&] { ++accepted; });
    // The same point outside the panel that cancels the question in the test above.
    driver.TapAt({20, 20});
    driver.RunSeconds(0.3);
    EXPECT_TRUE(popup.isVisible()) << "the background does nothing";
    Back();
    EXPECT_FALSE(popup.isVisible());
    popup.Show();
    driver.RunSeconds(0.3);
    ASSERT_TRUE(driver.Tap("LabelPopup/AcceptButton"));
    // One accept from the back key and one from the button; the callback set before the first
    // showing still serves the second.
    EXPECT_EQ(accepted, 2);
    EXPECT_EQ(sounds->played.back(), "ui_menu_close") << "the game's popup sounds";
}

TEST_F(DialogsTest, TheWaitIndicatorTurnsAndOnlyTheQuitQuestionGetsPastIt) {
    auto& popup = Open<quorvanta::WaitPopup>("WaitPopup");
    auto* icon = driver.Find("WaitPopup/LoadingIcon");
    const float before = icon->transform.localEulerAngles.z;
    driver.RunSeconds(1);
    // The angle falls as the icon turns, so the earlier reading minus the later one is positive.
    EXPECT_NEAR(before - icon->transform.localEulerAngles.z, 100, 2) << "100 degrees a second";
    driver.TapAt({20, 20});
    driver.RunSeconds(0.3);
    // The popup does not close on the key, yet the quit event still goes out, so quitAsked reaches
    // 1 while the popup stays up.
    Back();
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(quitAsked, 1);
}

TEST_F(DialogsTest, TheRatePromptOpensTheStorePageRunsItsActionAndCancelOnlyHides) {
    auto settings = std::make_shared<corebase::GameSettings>();
    settings->URL_GOOGLE_PLAY = "https://play.example/orchard";
    // SetUp has already loaded the menus, so this binding arrives after the popup exists but
    // before it is shown.
    container->BindInstance(settings);
    auto& popup = Open<quorvanta::RatePopup>("RatePopup");
    popup.SetDescriptionText("You have earned 10 million!");
    EXPECT_EQ(driver.Text("RatePopup/Description"), "You have earned 10 million!");
    int accepted = 0;
    popup.OnAccept = [&] { ++accepted; };
    // Cancel goes first, so a count still at 0 shows that it left OnAccept alone; the accept after
    // it brings the count to 1.
    ASSERT_TRUE(driver.Tap("RatePopup/CancelButton"));
    driver.RunSeconds(0.3);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(accepted, 0);
    popup.Show();
    driver.RunSeconds(0.3);
    ASSERT_TRUE(driver.Tap("RatePopup/AcceptButton"));
    driver.RunSeconds(0.3);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "https://play.example/orchard"));
}

}  // namespace
