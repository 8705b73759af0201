/*
 * Checks the backdrop behind popups: where it sorts, when it shows, and how a tap on it closes the
 * top popup. Opening and hiding popups moves or hides the one shared background, and its click
 * callback is installed a frame later than the refresh, so several tests depend on exactly when a
 * frame passes.
 */
#include "presentation/PopupBackground.h"

#include "MenuFixture.h"

namespace menutest {
namespace {

const platform::Vector2 kOutsidePanels{50, 50};

class PopupBackgroundTest : public MenuFixture {
protected:
    int BackgroundOrder() const { return background->canvas->sortingOrder; }
};

TEST_F(PopupBackgroundTest, SitsDirectlyUnderTheTopPopupAndHidesWithoutOne) {
    Current("MainMenu");
    TestPopup* info = Open("InfoPopup");
    EXPECT_TRUE(background->isVisible());
    // The order follows the top popup: 9 under the first, 19 once a second opens above it, and 9
    // again when that one hides.
    EXPECT_EQ(BackgroundOrder(), 9);
    TestPopup* confirm = Open("ConfirmPopup");
    EXPECT_EQ(BackgroundOrder(), 19);
    confirm->Hide();
    EXPECT_EQ(BackgroundOrder(), 9);
    info->Hide();
    EXPECT_FALSE(background->isVisible());

    Open("PlainPopup");  // on top, wants no background
    EXPECT_FALSE(background->isVisible());
    Open("InfoPopup");
    EXPECT_FALSE(background->isVisible()) << "the top popup has no background";
}

TEST_F(PopupBackgroundTest, ATapOnItClosesTheTopPopupFromTheFrameAfterTheRefresh) {
    Current("MainMenu");
    EXPECT_TRUE(driver.Tap("MainMenu/InfoButton"));
    EXPECT_FALSE(background->hasClickCallback());
    EXPECT_EQ(controller->PeekTopPopup(), nullptr) << "the popup's scene is loading";
    driver.RunSeconds(0.1);
    TestPopup* info = Popup("InfoPopup");
    ASSERT_TRUE(info->isVisible());

    // Hiding and showing within one frame drops the old callback and leaves the new one pending.
    // The first tap therefore finds nothing to call, and the second, a frame later, closes the
    // popup.
    info->Hide();
    info->Show();  // refreshed in this frame
    driver.TapAt(kOutsidePanels);
    EXPECT_TRUE(info->isVisible()) << "the tap came before the callback was installed";
    driver.TapAt(kOutsidePanels);
    EXPECT_FALSE(info->isVisible());
    EXPECT_FALSE(background->hasClickCallback()) << "dropped when the background started hiding";
}

TEST_F(PopupBackgroundTest, TheInputFilterKeepsThePopupOpen) {
    Current("MainMenu");
    TestPopup* info = Open("InfoPopup");
    // The tap lands on the background, the very name the filter holds, and the popup still stays
    // open until the filter is reset.
    input->clickableObject = "PopupBackground";
    driver.TapAt(kOutsidePanels);
    EXPECT_TRUE(info->isVisible());
    input->clickableObject.reset();
    driver.TapAt(kOutsidePanels);
    EXPECT_FALSE(info->isVisible());
}

TEST_F(PopupBackgroundTest, AnInactiveBackgroundKeepsNoCallback) {
    Open("InfoPopup");
    ASSERT_TRUE(background->hasClickCallback());
    background->gameObject()->SetActive(false);
    int calls = 0;
    // The callback is set after the object went inactive. Two steps would be enough to install it
    // on an active background; here it is dropped, so even a direct OnButtonClick leaves calls at
    // 0.
    background->SetCallback([&] { ++calls; });
    driver.Step(2);
    EXPECT_FALSE(background->hasClickCallback());
    background->OnButtonClick();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace menutest
