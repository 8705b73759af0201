/*
 * Exercises the controller that switches main menus, queues popups by sorting order and keeps a
 * back stack of menus with their models. Tests fetch menus through the fixture, send show, hide or
 * close requests, and advance time with the driver, because a main menu change completes only
 * after a wait. Results are read from three places: the controller's state, the journal of focus
 * and model calls, and a counter on focusChangedEvent. The journal and counter run on across
 * steps, so tests empty or restart them before the part they measure.
 */
#include "presentation/MenuController.h"

#include "MenuFixture.h"

namespace menutest {
namespace {

using presentation::MenuController;
using Lines = std::vector<std::string>;
// Values for the flag named instant, so the animated variant runs first and the instant one
// second.
const bool kInstantAndAnimated[] = {false, true};

class MenuControllerTest : public MenuFixture {
protected:
    int FocusEvents() const { return *focusEvents_; }
    void CountFocusEvents() {
        *focusEvents_ = 0;
        // The lambda copies the shared pointer instead of capturing this, so the counter outlives
        // the test's own members if the event is raised while the engine is torn down. Each call
        // adds one more listener; two calls without a CloseAll between them would count each event
        // twice.
        controller->focusChangedEvent.AddListener([n = focusEvents_] { ++*n; });
    }
    std::shared_ptr<int> focusEvents_ = std::make_shared<int>(0);
};

TEST_F(MenuControllerTest, AMainMenuChangeHidesWaitsForTheHideAnimationAndShows) {
    for (const bool instant : kInstantAndAnimated) {
        SCOPED_TRACE(instant ? "instant" : "animated");
        // Puts the second pass back at the start: no current menu, an empty stack and no
        // listeners. Without it ShopMenu would still be current, MainMenu would not become current
        // at once, and the old listener would double the focus count.
        controller->CloseAllNow();
        TestMenu* main = Menu("MainMenu");
        TestMenu* shop = Menu("ShopMenu");
        CountFocusEvents();
        auto show = [&](TestMenu* m) {
            instant ? controller->ShowMainMenuNow(m, true) : controller->ShowMainMenu(m, true);
        };

        show(main);
        EXPECT_EQ(controller->currentMenu(), main) << "the first menu is current at once";
        EXPECT_TRUE(controller->changingMenus());
        EXPECT_FALSE(main->isVisible());
        EXPECT_EQ(FocusEvents(), 1);
        // 0.2 s is still inside the 0.25 s wait, and the further 0.1 s brings the total to 0.3 s,
        // past it. The wait applies to ShowMainMenuNow as well.
        driver.RunSeconds(0.2);
        EXPECT_FALSE(main->isVisible()) << "waits the hide time of the current menu (0.25 s)";
        driver.RunSeconds(0.1);
        EXPECT_TRUE(main->isVisible());
        EXPECT_FALSE(controller->changingMenus());
        EXPECT_EQ(controller->lastMainMenuStackSize(), 0u);

        // The model is read and pushed with the menu when the change is requested, not when it
        // completes. That is why the stack top already holds MainMenu and 7 while MainMenu is
        // still the current menu.
        main->model = 7;
        show(shop);
        EXPECT_FALSE(main->isVisible());
        EXPECT_EQ(controller->currentMenu(), main) << "until the wait has passed";
        ASSERT_NE(controller->PeekLastMainMenu(), nullptr);
        EXPECT_EQ(controller->PeekLastMainMenu()->menu.Get(), main);
        EXPECT_EQ(std::any_cast<int>(controller->PeekLastMainMenu()->model), 7);
        driver.RunSeconds(0.3);
        EXPECT_EQ(controller->currentMenu(), shop);
        EXPECT_TRUE(shop->isVisible());
        EXPECT_EQ(driver.VisibleElements(), Lines{"ShopMenu"});
    }
}

TEST_F(MenuControllerTest, ASecondShowInTheSameFrameIsRefusedButNamedLastTarget) {
    TestMenu* main = Current("MainMenu");
    TestMenu* shop = Menu("ShopMenu");
    auto* info = Popup("InfoPopup");
    // Only this first request takes effect. The later ones in the same frame update lastTargetMenu
    // but change neither the menu nor the stack, so after a second ShopMenu is current and
    // MainMenu has been pushed once.
    controller->ShowMainMenu(shop, true);
    controller->ShowMainMenu(main, true);
    EXPECT_EQ(controller->lastTargetMenu(), main);
    controller->ShowMainMenu(info, true);
    EXPECT_EQ(controller->lastTargetMenu(), info);
    driver.RunSeconds(1);
    EXPECT_EQ(controller->currentMenu(), shop);
    EXPECT_EQ(controller->lastMainMenuStackSize(), 1u);

    controller->ShowMainMenu(shop, true);
    // A null menu is accepted as a request: it is recorded as the last target and starts no
    // change.
    controller->ShowMainMenu(nullptr, true);
    EXPECT_EQ(controller->lastTargetMenu(), nullptr);
    EXPECT_FALSE(controller->changingMenus()) << "showing the current menu again does nothing";
    EXPECT_EQ(controller->lastMainMenuStackSize(), 1u);
}

TEST_F(MenuControllerTest, GoingBackRestoresTheModelBeforeShowingAndPushesNothing) {
    auto* shop = static_cast<ShopScreen*>(Current("ShopMenu"));
    for (int i = 0; i < 3; ++i) shop->OnBuyClick();
    TestMenu* main = Current("MainMenu");
    EXPECT_EQ(driver.Text("ShopMenu/Gems"), "3");
    // The stack already holds the count 3, saved when MainMenu replaced the shop. Setting the live
    // screen to 0 ensures that the "3" read later can come only from the stack, and emptying the
    // journal drops the entry this call makes.
    shop->SetModel(0);
    TakeJournal();

    main->GoToLastMainMenu();
    EXPECT_EQ(TakeJournal(), Lines{"ShopMenu:SetModel"});
    EXPECT_FALSE(shop->isVisible()) << "the model arrives before the show";
    EXPECT_EQ(driver.Text("ShopMenu/Gems"), "3");
    driver.RunSeconds(0.5);
    EXPECT_EQ(controller->currentMenu(), shop);
    // Going back pops the shop's entry and does not push MainMenu, so the size is 0 and not 1.
    EXPECT_EQ(controller->lastMainMenuStackSize(), 0u);
    EXPECT_EQ(controller->PeekLastMainMenu(), nullptr);

    controller->GoToLastMainMenu();
    EXPECT_FALSE(controller->changingMenus()) << "an empty stack does nothing";
}

TEST_F(MenuControllerTest, TheBackStackStaysEmptyWhenSwitchedOff) {
    // The settings object is shared with the controller through the project container, so a change
    // made after start-up still counts. It overrides shouldAddToStack, which Current passes as
    // true by default.
    project->Resolve<presentation::UISettings>()->isLastMainMenuStackEnabled = false;
    Current("MainMenu");
    Current("ShopMenu");
    EXPECT_EQ(controller->lastMainMenuStackSize(), 0u);
    Current("MainMenu", false);
    EXPECT_EQ(controller->lastMainMenuStackSize(), 0u);
}

TEST_F(MenuControllerTest, ATransitionCallbackReplacesEveryShowRequest) {
    TestMenu* main = Current("MainMenu");
    TestMenu* shop = Menu("ShopMenu");
    int calls = 0;
    // With a callback set, a request records its target and calls back, but leaves the current
    // menu and the stack alone. The lambda refers to the local calls, so it has to be removed
    // before this test returns, as happens below.
    controller->SetTransitionToMenuCallback([&] { ++calls; });
    controller->ShowMainMenu(shop, true);
    controller->ShowMainMenuNow(shop, true);
    driver.RunSeconds(0.5);
    EXPECT_EQ(calls, 2) << "the callback stays installed";
    EXPECT_EQ(controller->currentMenu(), main);
    EXPECT_EQ(controller->lastTargetMenu(), shop);
    EXPECT_EQ(controller->lastMainMenuStackSize(), 0u);

    controller->SetTransitionToMenuCallback(nullptr);
    controller->ShowMainMenu(shop, true);
    driver.RunSeconds(0.5);
    EXPECT_EQ(controller->currentMenu(), shop);
}

TEST_F(MenuControllerTest, PopupsTakeFocusByTheirSortingOrder) {
    Current("MainMenu");
    CountFocusEvents();
    TakeJournal();

    TestPopup* info = Open("InfoPopup");  // sorting order 10
    EXPECT_EQ(TakeJournal(), Lines{"MainMenu:LoseFocus"});
    TestPopup* confirm = Open("ConfirmPopup");  // 20
    EXPECT_EQ(TakeJournal(), Lines{"InfoPopup:LoseFocus"});
    TestPopup* low = Open("LowPopup");  // 5: goes below, nobody loses focus
    EXPECT_EQ(TakeJournal(), Lines{});
    EXPECT_EQ(FocusEvents(), 3);
    EXPECT_EQ(controller->PeekTopPopup(), confirm);
    EXPECT_EQ(controller->popupCount(), 3);

    // Removing the top hands focus to the next one down, InfoPopup, since LowPopup sorts at 5
    // against its 10.
    confirm->Hide();
    EXPECT_EQ(TakeJournal(), Lines{"InfoPopup:GetFocus"});
    // LowPopup is hidden while InfoPopup is above it. Only the top is taken off the queue, so the
    // count stays 2, yet InfoPopup is told again that it has focus and the event rises from 4 to
    // 5. When InfoPopup goes, the hidden entry below it is dropped too and focus returns to the
    // main menu.
    low->Hide();
    EXPECT_EQ(TakeJournal(), Lines{"InfoPopup:GetFocus"}) << "the top keeps focus";
    EXPECT_EQ(controller->popupCount(), 2) << "closed under another, it stays queued";
    EXPECT_EQ(FocusEvents(), 5);

    info->Hide();
    EXPECT_EQ(TakeJournal(), Lines{"MainMenu:GetFocus"});
    EXPECT_EQ(controller->popupCount(), 0) << "the hidden popup left with the one above it";
    EXPECT_EQ(controller->PeekTopPopup(), nullptr);
    EXPECT_EQ(FocusEvents(), 6);

    controller->RemovePopup(info);
    EXPECT_EQ(FocusEvents(), 6) << "an empty queue raises nothing";
}

TEST_F(MenuControllerTest, APopupRisesOnlyAboveAStrictlyLowerSortingOrder) {
    TestPopup* info = Popup("InfoPopup");
    TestPopup* low = Popup("LowPopup");
    // Equal orders compare as 0 and the popup added first stays on top. With InfoPopup at 10 and
    // LowPopup at 11 the result is 1 when the first argument is the lower one and -1 the other way
    // round.
    low->canvas->sortingOrder = info->canvas->sortingOrder;
    EXPECT_EQ(MenuController::PopupQueueCompare(info, low), 0);
    controller->AddPopup(info);
    controller->AddPopup(low);
    EXPECT_EQ(controller->PeekTopPopup(), info);
    low->canvas->sortingOrder = 11;
    EXPECT_EQ(MenuController::PopupQueueCompare(info, low), 1);
    EXPECT_EQ(MenuController::PopupQueueCompare(low, info), -1);
}

TEST_F(MenuControllerTest, AnInstantHideStillLeavesTheQueueAndRefreshesTheBackground) {
    Current("MainMenu");
    TestPopup* info = Open("InfoPopup");
    EXPECT_TRUE(background->isVisible());
    info->HideNow();
    EXPECT_EQ(controller->popupCount(), 0);
    EXPECT_FALSE(background->isVisible());
    EXPECT_EQ(driver.VisibleElements(), Lines{"MainMenu"});
}

TEST_F(MenuControllerTest, CloseAllPopupsKeepsTheOneAskedForOutOfTheQueue) {
    Current("MainMenu");
    TestPopup* info = Open("InfoPopup");
    TestPopup* confirm = Open("ConfirmPopup");
    TestPopup* low = Open("LowPopup");
    CountFocusEvents();
    TakeJournal();

    // Three popups are handled with a single focus event. InfoPopup stays on screen but loses its
    // place in the queue, so later queue operations do not reach it.
    controller->CloseAllPopupsNow(info);
    EXPECT_EQ(controller->popupCount(), 0);
    EXPECT_TRUE(info->isVisible());
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_FALSE(low->isVisible());
    EXPECT_EQ(FocusEvents(), 1);
    EXPECT_EQ(TakeJournal(), Lines{}) << "popups being closed receive no focus";

    Open("ConfirmPopup");
    // Only ConfirmPopup is in the queue now. isVisible() turns false as soon as the hide starts,
    // while the animation still runs, hence the 0.3 s before the visible elements are compared.
    controller->CloseAllPopups(nullptr);
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_TRUE(confirm->uiElement->isAnimating()) << "animated: the hide plays";
    EXPECT_TRUE(info->isVisible()) << "out of the queue, the kept popup is not closed again";
    driver.RunSeconds(0.3);
    EXPECT_EQ(driver.VisibleElements(), (Lines{"MainMenu", "InfoPopup"}));
}

TEST_F(MenuControllerTest, CloseAllReturnsToTheStartStateWithoutAFocusEvent) {
    for (const bool instant : kInstantAndAnimated) {
        SCOPED_TRACE(instant ? "instant" : "animated");
        Current("MainMenu");
        TestMenu* shop = Current("ShopMenu");
        Open("InfoPopup");
        Open("ConfirmPopup");
        CountFocusEvents();
        const int before = FocusEvents();

        instant ? controller->CloseAllNow() : controller->CloseAll();
        EXPECT_FALSE(shop->isVisible());
        EXPECT_EQ(controller->currentMenu(), nullptr);
        EXPECT_EQ(controller->PeekTopPopup(), nullptr);
        EXPECT_EQ(controller->lastMainMenuStackSize(), 0u);
        EXPECT_EQ(FocusEvents(), before);
        EXPECT_EQ(controller->focusChangedEvent.ListenerCount(), 0u)
            << "a screen that listens must subscribe again";
        // Raised by hand after the close, the event no longer reaches the counter. Since the
        // listener is gone, the second pass can add its own without counting twice.
        controller->focusChangedEvent.Invoke();
        EXPECT_EQ(FocusEvents(), before);
        driver.RunSeconds(0.5);
        EXPECT_EQ(driver.VisibleElements(), Lines{});
    }
}

}  // namespace
}  // namespace menutest
