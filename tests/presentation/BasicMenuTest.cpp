/*
 * Checks the life of a menu: showing and hiding, injection on first use, the close button and
 * shutdown. Menus come from the shared fixture and are driven through their own methods, the
 * controller or taps, while event, injection and warning counts show what really happened. The
 * counts add up within a test, so each expectation depends on the steps before it.
 */
#include "presentation/BasicMenu.h"

#include "MenuFixture.h"
#include "platform/text/TestLocalization.h"

namespace menutest {
namespace {

using Lines = std::vector<std::string>;

class BasicMenuTest : public MenuFixture {
protected:
    // Records the animation events of a menu's element.
    void Record(presentation::BasicMenu* menu) {
        // The listener holds its own share of the list, so an event raised after this fixture's
        // members are gone still has a place to go.
        menu->uiElement->AddListener([events = events_](platform::UiAnimationEvent e) {
            static const char* names[] = {"in-start", "in-finish", "out-start", "out-finish"};
            // The enum value is the index, so the names must stay in the order of the enum.
            events->push_back(names[static_cast<int>(e)]);
        });
    }
    // Empties the list as it reads it, so each expectation covers just the events since the last
    // call.
    Lines TakeEvents() {
        Lines taken = *events_;
        events_->clear();
        return taken;
    }
    std::shared_ptr<Lines> events_ = std::make_shared<Lines>();
};

TEST_F(BasicMenuTest, ShowAndHideActOnlyOnAChangeAndAnInstantHideStillRaisesTheOutEvents) {
    TestMenu* menu = Menu("Extra");
    Record(menu);

    menu->Show();
    menu->Show();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(TakeEvents(), Lines{"in-start"});
    driver.RunSeconds(0.3);
    EXPECT_EQ(TakeEvents(), Lines{"in-finish"});

    menu->Hide();
    menu->Hide();
    // The menu already counts as hidden, so this must not raise a second out-start or cut the
    // running animation short with an extra pair of events.
    menu->HideNow();
    EXPECT_FALSE(menu->isVisible());
    driver.RunSeconds(0.3);
    EXPECT_EQ(TakeEvents(), (Lines{"out-start", "out-finish"}));

    menu->ShowNow();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->uiElement->isVisible());
    EXPECT_EQ(TakeEvents(), Lines{}) << "an instant show raises nothing";
    menu->HideNow();
    EXPECT_FALSE(menu->uiElement->isVisible());
    EXPECT_EQ(TakeEvents(), (Lines{"out-start", "out-finish"})) << "at once, in this order";
}

TEST_F(BasicMenuTest, TheFirstShowInjectsTheMenuOnceThroughTheCurrentScenesContainer) {
    TestMenu* extra = Menu("Extra");
    TestPopup* info = Popup("InfoPopup");
    EXPECT_EQ(extra->injections, 1) << "when its menu scene was built, from the project's container";
    EXPECT_EQ(info->popupBackground(), nullptr) << "the background is bound in the game scene";
    EXPECT_EQ(info->menuController(), controller);

    info->Show();
    EXPECT_TRUE(info->isInitialized());
    EXPECT_EQ(info->popupBackground(), background);
    EXPECT_EQ(info->filteredInputModule(), input);

    // This brings the count from 1 to 2. The shows and the second Initialize that follow must add
    // nothing.
    extra->Initialize();
    extra->Show();
    extra->Hide();
    extra->Show();
    extra->Initialize();
    EXPECT_EQ(extra->injections, 2);

    // Must come before ShopMenu's first show, as that is when the current container would be
    // asked.
    kernel::InjectionSystem::SetContainer(nullptr);
    TestMenu* shop = Menu("ShopMenu");
    shop->Show();
    EXPECT_TRUE(shop->isInitialized());
    EXPECT_EQ(shop->injections, 1) << "without a current container the show injects nothing";
    EXPECT_EQ(shop->menuController(), controller) << "and keeps what it had";
}

TEST_F(BasicMenuTest, TheCloseButtonGoesBackOrAsksForTheQuitAlert) {
    platform::TestLocalization texts;
    platform::LocalizationService::Scope use(texts);
    Current("MainMenu");
    // Opened second, so MainMenu lies beneath it and the first close has somewhere to go back to.
    TestMenu* shop = Current("ShopMenu");

    EXPECT_TRUE(driver.Tap("ShopMenu/CloseButton"));
    driver.RunSeconds(0.5);
    EXPECT_EQ(controller->currentMenu()->name(), "MainMenu");
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "ShowAlert"), 0u);

    // ShopMenu was closed by the tap above, so this call comes from a menu that is no longer
    // current and leads to the alert. The attempt is counted by its logged warning.
    shop->OnCloseButtonClick();
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "ShowAlert"), 1u) << "not the current menu";
    controller->currentMenu()->OnCloseButtonClick();
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "ShowAlert"), 2u)
        << "the current menu with an empty stack";

    // The answer is told apart by the button's text key; only the positive one requests the quit.
    shop->OnQuitAlertClick("UI_QUIT_ALERT_NEGATIVE_BUTTON");
    EXPECT_FALSE(engine.quitRequested());
    shop->OnQuitAlertClick("UI_QUIT_ALERT_POSITIVE_BUTTON");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(BasicMenuTest, DisablingAMenuHidesItAtOnceAndQuittingForgetsItsVisibility) {
    Current("MainMenu");
    TestPopup* info = Open("InfoPopup");
    // Goes around Hide on purpose: deactivation alone has to hide the popup, empty the queue and
    // take the background away.
    info->gameObject()->SetActive(false);
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(controller->popupCount(), 0) << "the instant hide's out-start took it out of the queue";
    EXPECT_FALSE(background->isVisible());

    // Fetched before the quit, so the checks after it do not depend on the controller.
    auto* main = static_cast<TestMenu*>(controller->currentMenu());
    engine.Quit();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(main->applicationQuits, 1);
}

}  // namespace
}  // namespace menutest
