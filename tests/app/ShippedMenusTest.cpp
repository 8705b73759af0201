// The menus of the shipped game scene: its menu provider loads the dialogs'
// menu scene at the start, so the device's back key, which no menu takes,
// opens the quit confirmation with its English texts; the back key again
// (or cancel) closes it, and accept quits. The HUD's sales button draws
// with the HUD: a popup's shade covers it.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShippedGame.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/testing/UiTestDriver.h"
#include "presentation/MenuController.h"
#include "presentation/MenuProvider.h"
#include "presentation/kit/ConfirmationPopup.h"

namespace {

using apptest::GameStart;
using presentation::ConfirmationPopup;

class ShippedMenusTest : public apptest::ShippedGameTest {
protected:
    static void BackKey(GameStart& start) {
        platform::PointerInput::Current().PressBackKey();
        start.Step(0.5);
    }
};

TEST_F(ShippedMenusTest, TheBackKeyOpensTheQuitDialogWhoseCancelClosesItAndWhoseAcceptQuits) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    auto provider = start.SceneContainer().Resolve<presentation::MenuProvider>();
    ASSERT_TRUE(start.StepUntil([&] { return provider->IsMenuLoaded(ConfirmationPopup::kMenuName); }, 2))
        << "the game scene's start loads the dialogs";
    auto* popup = provider->GetMenuNow<ConfirmationPopup>(ConfirmationPopup::kMenuName);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible());

    BackKey(start);
    ASSERT_TRUE(popup->isVisible()) << LogTail(5);
    EXPECT_EQ(popup->descriptionText(), "Do you want to leave the game?");
    EXPECT_EQ(popup->acceptButtonText(), "Yes");
    EXPECT_EQ(popup->cancelButtonText(), "No");
    auto controller = start.boot().container().Resolve<presentation::MenuController>();
    EXPECT_EQ(controller->PeekTopPopup(), popup);
    BackKey(start);
    EXPECT_FALSE(popup->isVisible()) << "the back key reaches the open popup and cancels it";
    EXPECT_EQ(controller->PeekTopPopup(), nullptr);
    EXPECT_FALSE(start.engine().quitRequested());

    BackKey(start);
    ASSERT_TRUE(popup->isVisible());
    popup->OnAcceptButtonClick();
    start.Step(0.5);
    EXPECT_TRUE(start.engine().quitRequested());
    EXPECT_EQ(log.Lines(platform::LogLevel::Warning), std::vector<std::string>{}) << LogTail(10);
}

// Where a graphic of the object stands in the draw order (-1: none drawn).
long DrawIndex(platform::Engine& engine, const platform::GameObject* object) {
    auto order = platform::GraphicsInDrawOrder(engine);
    auto it = std::find_if(order.begin(), order.end(), [&](auto* g) { return g->gameObject() == object; });
    return it == order.end() ? -1 : static_cast<long>(it - order.begin());
}

TEST_F(ShippedMenusTest, TheSalesButtonTakesItsTapUntilAPopupsShadeCoversIt) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    auto controller = start.boot().container().Resolve<presentation::MenuController>();
    platform::Engine& game = start.engine();
    platform::UiTestDriver driver(game);
    ASSERT_TRUE(start.StepUntil([&] { return controller->PeekTopPopup() == nullptr && !driver.IsVisible("SplashScreen"); }, 5))
        << "the start-up popups close and the splash screen hides";
    auto* toggle = driver.Find("SalesMenuCanvas/SalesToggle");
    auto* menu = driver.Find("SalesMenuCanvas/SalesMenu");
    auto* gems = driver.Find("MainMenu/TopBar/Gems");
    ASSERT_TRUE(toggle && menu && gems);

    const platform::Rect button = platform::RectTransform::ScreenRectOf(*toggle);
    const platform::Rect counter = platform::RectTransform::ScreenRectOf(*gems);
    EXPECT_TRUE(button.max().y <= counter.min().y || button.min().x >= counter.max().x) << "below the gems counter";
    EXPECT_EQ(platform::UiEventSystem::Current().Raycast(button.center()), toggle);
    ASSERT_TRUE(GameStart::TapOn(toggle));
    start.Step(0.2);
    EXPECT_TRUE(menu->activeSelf()) << "a tap on the button opens the sales menu";
    ASSERT_TRUE(GameStart::TapOn(menu->FindChild("Close")));
    start.Step(0.2);
    EXPECT_FALSE(menu->activeSelf());

    ASSERT_TRUE(GameStart::TapOn(driver.Find("MainMenu/BottomBar/Settings")));
    start.Step(0.5);
    ASSERT_NE(controller->PeekTopPopup(), nullptr) << "the settings popup is open";
    auto* shade = driver.Find("UI/PopupBackground");
    ASSERT_NE(shade, nullptr);
    EXPECT_GT(DrawIndex(game, shade), DrawIndex(game, toggle)) << "the popup's shade draws over the sales button";
    EXPECT_NE(platform::UiEventSystem::Current().Raycast(button.center()), toggle) << "and takes its taps";
}

}  // namespace
