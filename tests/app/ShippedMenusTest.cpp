// The menus of the shipped game scene: its menu provider loads the dialogs'
// menu scene at the start, so the device's back key, which no menu takes,
// opens the quit confirmation with its English texts; the back key again
// (or cancel) closes it, and accept quits. The HUD's sales button opens the
// sale popup and draws with the HUD: a popup's shade covers it.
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

// The HUD's "Sales" button, shown while a sale runs, opens the game's sale
// popup on that sale (its title and price, not the sale's id); a popup's
// shade covers the button and takes its taps.
TEST_F(ShippedMenusTest, TheHudsSalesButtonOpensTheSalePopupUntilAPopupsShadeCoversIt) {
    PinClocks();
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    auto controller = start.boot().container().Resolve<presentation::MenuController>();
    platform::Engine& game = start.engine();
    platform::UiTestDriver driver(game);
    ASSERT_TRUE(start.StepUntil([&] {
        return start.saleOfferCloseTaps > 0 && controller->PeekTopPopup() == nullptr && driver.IsVisible("MainMenu");
    }, 10)) << "the start-up offer of the sale shows and is closed";
    auto* button = driver.Find("MainMenu/TopButtons/Sales");
    auto* gems = driver.Find("MainMenu/TopBar/Gems");
    ASSERT_TRUE(button && gems);
    ASSERT_TRUE(driver.IsVisible("MainMenu/TopButtons/Sales")) << "the sale of the day runs";
    EXPECT_EQ(driver.Text("MainMenu/TopButtons/Sales/Text"), "Sales");

    const platform::Rect rect = platform::RectTransform::ScreenRectOf(*button);
    const platform::Rect counter = platform::RectTransform::ScreenRectOf(*gems);
    EXPECT_TRUE(rect.max().y <= counter.min().y || rect.min().x >= counter.max().x) << "below the gems counter";
    EXPECT_EQ(platform::UiEventSystem::Current().Raycast(rect.center()), button);
    start.closeSaleOffer = false;
    ASSERT_TRUE(GameStart::TapOn(button));
    start.Step(0.5);
    auto* popup = controller->PeekTopPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject()->name(), "SalePopup") << "the game's sale popup, not the framework's list";
    EXPECT_FALSE(driver.IsVisible("SalesMenuCanvas/SalesMenu"));
    const std::string title = driver.Text("SalePopup/Panel/TitleFrame/Text");
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(title.find("SALE_"), std::string::npos) << title;
    EXPECT_FALSE(driver.Text("SalePopup/Panel/BuyButton/Text").empty()) << "its price";
    ASSERT_TRUE(GameStart::TapOn(driver.Find("SalePopup/Panel/CloseButton")));
    start.Step(0.5);
    EXPECT_EQ(controller->PeekTopPopup(), nullptr);

    ASSERT_TRUE(GameStart::TapOn(driver.Find("MainMenu/BottomBar/Settings")));
    start.Step(0.5);
    ASSERT_NE(controller->PeekTopPopup(), nullptr) << "the settings popup is open";
    auto* shade = driver.Find("UI/PopupBackground");
    ASSERT_NE(shade, nullptr);
    EXPECT_GT(apptest::DrawIndex(game, shade), apptest::DrawIndex(game, button)) << "the popup's shade draws over the sales button";
    EXPECT_NE(platform::UiEventSystem::Current().Raycast(rect.center()), button) << "and takes its taps";
}

}  // namespace
