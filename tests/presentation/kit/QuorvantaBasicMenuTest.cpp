/*
 * Tests what a menu does on the device's back key: without a target it raises the quit dialog
 * event, and with one it moves to that menu. The fixture counts the events received over the bus.
 */
#include "presentation/kit/QuorvantaBasicMenu.h"

#include "MenuFixture.h"
#include "presentation/EventShowQuitDialog.h"

namespace menutest {
namespace {

class QuorvantaBasicMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        // The base set-up goes first, since the lines below use its bus, scene and container. The
        // menu is added in code, so it is injected by hand.
        MenuFixture::SetUp();
        bus->Subscribe<presentation::EventShowQuitDialog, &QuorvantaBasicMenuTest::OnQuitDialog>(this);
        platform::GameObject* object = engine.GetSceneByName("MenuGame")->CreateRoot("ResearchMenu");
        object->AddComponent<platform::UiElement>();
        menu = object->AddComponent<presentation::QuorvantaBasicMenu>();
        menu->Inject(*sceneContainer);
    }
    void TearDown() override {
        // Unsubscribes before the base class tears down, so the bus keeps no handler of a finished
        // test.
        bus->UnSubscribe<presentation::EventShowQuitDialog, &QuorvantaBasicMenuTest::OnQuitDialog>(this);
        MenuFixture::TearDown();
    }
    void OnQuitDialog(const presentation::EventShowQuitDialog&) { ++quitDialogs; }

    presentation::QuorvantaBasicMenu* menu = nullptr;
    int quitDialogs = 0;
};

}  // namespace

TEST_F(QuorvantaBasicMenuTest, BackKeyWithoutATargetAsksWhetherToQuit) {
    menu->OnNativeBackButtonClick();
    EXPECT_EQ(quitDialogs, 1);
    menu->QuitGameAlert();
    EXPECT_EQ(quitDialogs, 2);
}

TEST_F(QuorvantaBasicMenuTest, BackKeyWithATargetLoadsItAndMakesItTheMainMenu) {
    menu->backToMenu = "ShopMenu";
    // Makes sure the menu really has to be loaded by the key press.
    ASSERT_FALSE(provider->IsMenuLoaded("ShopMenu"));
    menu->OnNativeBackButtonClick();
    driver.RunSeconds(0.5);
    ASSERT_NE(controller->currentMenu(), nullptr);
    EXPECT_EQ(controller->currentMenu()->name(), "ShopMenu");
    EXPECT_EQ(quitDialogs, 0);
}

}  // namespace menutest
