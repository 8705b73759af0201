/*
 * Drives the quit dialog with the back key and its two buttons. The fixture registers the popup
 * and its click handlers, then injects and starts the task, which completes at once yet goes on
 * answering the back key. Each step is a key press or tap through the driver followed by half a
 * second of frames, after which the tests read the popup's visibility and the engine's quit flag.
 */
#include "game/tasks/TaskShowQuitDialog.h"

#include "../presentation/MenuFixture.h"
#include "platform/text/TestLocalization.h"
#include "presentation/PresentationComponents.h"
#include "presentation/kit/ConfirmationPopup.h"

namespace menutest {
namespace {

using presentation::ConfirmationPopup;

class TaskShowQuitDialogTest : public MenuFixture {
protected:
    TaskShowQuitDialogTest() {
        // Done in the constructor because it runs before SetUp, so the names are known before the
        // menus are looked up.
        engine.registry().Register<ConfirmationPopup>("ConfirmationPopup");
        engine.registry().RegisterMethod("OnAcceptButtonClick", &ConfirmationPopup::OnAcceptButtonClick);
        engine.registry().RegisterMethod("OnCancelButtonClick", &ConfirmationPopup::OnCancelButtonClick);
    }
    void SetUp() override {
        MenuFixture::SetUp();
        task = engine.CreateScene("Tasks")->CreateRoot("TaskShowQuitDialog")->AddComponent<quorvanta::TaskShowQuitDialog>();
        // Injection has to come before DoStart, so that the task starts with its dependencies in
        // place.
        sceneContainer->Inject(*task);
        task->DoStart();
        popup = Menu<ConfirmationPopup>("ConfirmationPopup");
        ASSERT_NE(popup, nullptr);
    }
    static std::string Text(const platform::Ref<platform::Label>& label) {
        return label.Get() ? label.Get()->text : "(no label)";
    }

    platform::TestLocalization texts;
    // Refers to texts and is therefore declared after it: members are destroyed in reverse order,
    // so the scope ends while texts still exists.
    platform::LocalizationService::Scope useTexts{texts};
    quorvanta::TaskShowQuitDialog* task = nullptr;
    ConfirmationPopup* popup = nullptr;
};

TEST_F(TaskShowQuitDialogTest, TheBackKeyWithNothingOpenAsksWhetherToQuitAndAcceptQuits) {
    EXPECT_TRUE(task->completed);
    driver.PressBackKey();
    driver.RunSeconds(0.5);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->descriptionText(), texts.GetText("UI_QUIT_GAME", "UI"));
    EXPECT_EQ(Text(popup->descriptionLabel), texts.GetText("UI_QUIT_GAME", "UI"));
    EXPECT_EQ(Text(popup->acceptButtonLabel), texts.GetText("UI_ACCEPT_BUTTON", "UI"));
    EXPECT_EQ(Text(popup->cancelButtonLabel), texts.GetText("UI_CANCEL_BUTTON", "UI"));
    EXPECT_FALSE(popup->isAcceptNativeBackButton()) << "the back key cancels";
    EXPECT_FALSE(engine.quitRequested());

    ASSERT_TRUE(driver.Tap("ConfirmationPopup/AcceptButton")) << driver.lastError();
    driver.RunSeconds(0.5);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(TaskShowQuitDialogTest, CancelOrASecondBackKeyClosesTheDialogWithoutQuitting) {
    struct Case {
        const char* name;
        bool byBackKey;
    } cases[] = {{"cancel button", false}, {"back key again", true}};
    // Both rounds use the same task and popup, so the second also proves that the dialog opens
    // again after being closed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver.PressBackKey();
        driver.RunSeconds(0.5);
        ASSERT_TRUE(popup->isVisible());
        ASSERT_EQ(controller->PeekTopPopup(), popup) << "the open dialog takes the back key";
        if (c.byBackKey)
            driver.PressBackKey();
        else
            ASSERT_TRUE(driver.Tap("ConfirmationPopup/CancelButton")) << driver.lastError();
        driver.RunSeconds(0.5);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_FALSE(engine.quitRequested());
    }
}

TEST_F(TaskShowQuitDialogTest, TheDialogForgetsItsActionsWhenDisabledAndTheTaskStopsListeningWhenDestroyed) {
    bool accepted = false;
    // Planted directly, without opening the dialog, to have something that switching the object
    // off and on must clear.
    popup->_acceptCallback = [&] { accepted = true; };
    popup->SetAcceptAsNativeBackButton();
    popup->gameObject()->SetActive(false);
    popup->gameObject()->SetActive(true);
    EXPECT_FALSE(popup->_acceptCallback);
    EXPECT_FALSE(popup->isAcceptNativeBackButton()) << "the back key cancels again";
    // A click with no callback left must also be harmless, not just leave the flag false.
    popup->OnAcceptButtonClick();
    EXPECT_FALSE(accepted);

    engine.Destroy(task->gameObject());
    driver.Step();
    // With its listener destroyed a frame earlier, the key has nothing left that would open the
    // dialog.
    driver.PressBackKey();
    driver.RunSeconds(0.5);
    EXPECT_FALSE(popup->isVisible());
}

}  // namespace
}  // namespace menutest
