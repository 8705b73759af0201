// The menus of the shipped game scene: its menu provider loads the dialogs'
// menu scene at the start, so the device's back key, which no menu takes,
// opens the quit confirmation with its English texts; the back key again
// (or cancel) closes it, and accept quits.
#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "platform/ui/PointerInput.h"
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

}  // namespace
