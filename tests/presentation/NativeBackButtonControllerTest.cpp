/*
 * Presses the back key in different menu states and checks which of the possible outcomes follows:
 * a popup closes, the main menu goes back, a quit alert is raised or a quit dialog event is
 * posted. The event is counted by a subscription on the bus, the alert by a warning in the log.
 * The first test walks a table of cases on one controller, so it resets the shared state at the
 * top of each pass.
 */
#include "presentation/NativeBackButtonController.h"

#include "MenuFixture.h"
#include "platform/text/TestLocalization.h"
#include "platform/ui/UiManager.h"
#include "presentation/EventShowQuitDialog.h"

namespace menutest {
namespace {

using presentation::EventShowQuitDialog;

class NativeBackButtonControllerTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The base SetUp has to run first because the bus comes from the fixture. TearDown goes
        // the other way round, taking this object off the bus before the base is torn down.
        bus->Subscribe<EventShowQuitDialog, &NativeBackButtonControllerTest::OnQuitDialog>(this);
    }
    void TearDown() override {
        bus->UnSubscribe<EventShowQuitDialog, &NativeBackButtonControllerTest::OnQuitDialog>(this);
        MenuFixture::TearDown();
    }
    void OnQuitDialog(const EventShowQuitDialog&) { ++quitDialogs; }
    size_t QuitAlerts() const { return log.Count(platform::LogLevel::Warning, "ShowAlert"); }

    int quitDialogs = 0;
    platform::TestLocalization texts;
    // Declared after texts because it refers to it: members are built in order and destroyed in
    // reverse, so the scope ends while texts still exists.
    platform::LocalizationService::Scope useTexts{texts};
};

TEST_F(NativeBackButtonControllerTest, TheBackKeyGoesToTheTopPopupElseTheMainMenuUnlessTheFilterIsOn) {
    EXPECT_FALSE(platform::UiManager::backButtonHandlingEnabled()) << "the UI package's own handling is off";

    struct Case {
        const char* name;
        bool stackEnabled;
        bool openPopup;
        const char* filter;  // null: no filter
        bool popupCloses;
        const char* currentAfter;
        size_t quitAlerts;
        int quitDialogs;
    } cases[] = {
        {"popup closes", true, true, nullptr, true, "ShopMenu", 0, 0},
        {"main menu goes back", true, false, nullptr, false, "MainMenu", 0, 0},
        {"no stack: quit alert", false, false, nullptr, false, "ShopMenu", 1, 0},
        {"filter on: quit dialog", true, true, "InfoPopup", false, "ShopMenu", 0, 1},
        {"filter on a missing name", true, false, "Nothing", false, "ShopMenu", 0, 1},
        {"an empty filter is off", true, true, "", true, "ShopMenu", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller->CloseAllNow();
        // The filter, the log and the counter would otherwise carry over. A filter left on from
        // one case would make the next post a quit dialog.
        input->clickableObject.reset();
        log.Clear();
        quitDialogs = 0;
        // Set before the two menus open. With the switch on, the back key returns from ShopMenu to
        // MainMenu; with it off, the same two menus give a quit alert and ShopMenu stays.
        project->Resolve<presentation::UISettings>()->isLastMainMenuStackEnabled = c.stackEnabled;
        Current("MainMenu");
        Current("ShopMenu");
        TestPopup* info = c.openPopup ? Open("InfoPopup") : nullptr;
        if (c.filter) input->clickableObject = c.filter;

        driver.PressBackKey();
        driver.RunSeconds(0.5);
        if (info) {
            EXPECT_EQ(info->isVisible(), !c.popupCloses);
        }
        EXPECT_EQ(controller->currentMenu()->name(), c.currentAfter);
        EXPECT_EQ(QuitAlerts(), c.quitAlerts);
        EXPECT_EQ(quitDialogs, c.quitDialogs);
    }
}

TEST_F(NativeBackButtonControllerTest, WithNothingOpenTheBackKeyPostsTheQuitDialog) {
    // Peek reports false here, yet the key press still has an effect: the quit dialog event is
    // posted.
    auto* back = Component<presentation::NativeBackButtonController>("NativeBackButtonController");
    EXPECT_FALSE(back->Peek());
    driver.PressBackKey();
    EXPECT_EQ(quitDialogs, 1);
    driver.Step();
    EXPECT_EQ(quitDialogs, 1) << "once per press";
    // Called without a key press, Quit posts the same event, taking the count from 1 to 2.
    presentation::NativeBackButtonController::Quit();
    EXPECT_EQ(quitDialogs, 2);
}

}  // namespace
}  // namespace menutest
