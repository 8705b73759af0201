/*
 * Checks UiManager's static view of the UI: looking up elements by name, listing the visible ones,
 * handling the back key and passing on game events. The scene has one visible menu and one
 * inactive, hidden popup. The last test runs without the fixture and so without its engine.
 */
#include "platform/ui/UiManager.h"

#include "UiFixture.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiElement.h"

using namespace platform;

namespace {

class UiManagerTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        Load(R"({"objects": [
          {"name": "MainMenu", "components": [{"type": "UiElement", "animationDuration": 0}]},
          {"name": "ShopPopup", "active": false, "components": [{"type": "UiElement", "startHidden": true}]}]})");
    }
    // at(0) throws when no element has the name, which fails the test instead of reading past the
    // end.
    UiElement* Element(const std::string& name) { return UiManager::GetElements(name).at(0); }
};

}  // namespace

TEST_F(UiManagerTest, FindsInactiveElementsAndListsOnlyVisibleOnes) {
    EXPECT_EQ(UiManager::GetElements("ShopPopup").size(), 1u);
    EXPECT_EQ(driver.VisibleElements(), (std::vector<std::string>{"MainMenu"}));
    // The popup's object was loaded inactive, so a show has to be enough to make it count as
    // visible.
    Element("ShopPopup")->Show(false);
    EXPECT_EQ(driver.VisibleElements(), (std::vector<std::string>{"MainMenu", "ShopPopup"}));
    EXPECT_TRUE(driver.IsVisible("ShopPopup"));
}

TEST_F(UiManagerTest, BackKeyHidesTheElementShownLastUnlessSwitchedOff) {
    int backKeys = 0;
    PointerInput::Current().onBackKey.AddListener([&] { ++backKeys; });
    // The order of the two shows matters: the popup is shown last and must be the one the key
    // hides.
    Element("MainMenu")->Show(false);
    Element("ShopPopup")->Show(false);
    driver.PressBackKey();
    EXPECT_EQ(backKeys, 1);
    EXPECT_FALSE(Element("ShopPopup")->isVisible());
    EXPECT_TRUE(PointerInput::Current().backKeyDown());
    Step();
    EXPECT_FALSE(PointerInput::Current().backKeyDown()) << "only the frame it went down in";

    UiManager::SetBackButtonHandling(false);
    driver.PressBackKey();
    // Switching the handling off stops the hiding but not the notification, so the listener counts
    // a second key while MainMenu stays visible.
    EXPECT_EQ(backKeys, 2);
    EXPECT_TRUE(Element("MainMenu")->isVisible());
    EXPECT_FALSE(UiManager::backButtonHandlingEnabled());
}

TEST_F(UiManagerTest, GameEventsReachTheirListeners) {
    std::vector<std::string> heard;
    UiManager::GameEvents().AddListener([&](const std::string& e) { heard.push_back(e); });
    UiManager::SendGameEvent("M_ShopPopup");
    UiManager::SendGameEvent("Unload");
    EXPECT_EQ(heard, (std::vector<std::string>{"M_ShopPopup", "Unload"}));
}

TEST(UiManagerWithoutEngineTest, AnswersEmpty) {
    EXPECT_TRUE(UiManager::GetElements("X").empty());
    EXPECT_TRUE(UiManager::NavigationHistory().empty());
    // With no engine there is nobody to receive the event; the call just has to return.
    UiManager::SendGameEvent("M_X");
    EXPECT_FALSE(UiManager::backButtonHandlingEnabled());
}
