/*
 * Tests how menus are loaded on demand from their scenes and handed to the callers waiting for
 * them. A request for a menu not yet loaded starts a load or joins one already running, and the
 * callback fires once stepping the engine completes it; a loaded menu arrives inside the call. The
 * fixture's Ask records each arrival and its frame, LoadAll steps until no load is left, and the
 * tests compare the two lists. Later tests reach the provider through game events and button taps,
 * with the controller showing the results.
 */
#include "presentation/MenuProvider.h"

#include "MenuFixture.h"
#include "platform/ui/UiManager.h"

namespace menutest {
namespace {

using Lines = std::vector<std::string>;

class MenuProviderTest : public MenuFixture {
protected:
    // Asks for a menu and records its arrival (under the label, the menu's
    // name by default) and the frame of the arrival.
    void Ask(const std::string& menuName, const std::string& label = {}) {
        // The callback may run many frames later, when the string parameters are gone, so names
        // are captured as copies. The two lists are held by shared pointers for the same reason: a
        // late arrival still has somewhere to write.
        provider->GetMenu<presentation::BasicMenu>(
            menuName,
            [=, arrivals = arrivals_, frames = frames_, engine = &engine](presentation::BasicMenu* menu) {
                EXPECT_EQ(menu->name(), menuName);
                arrivals->push_back(label.empty() ? menuName : label);
                // Frame numbers let a test tell menus delivered together from menus delivered in
                // separate frames.
                frames->push_back(engine->frameCount());
            });
    }
    Lines Arrivals() const { return *arrivals_; }
    std::vector<long long> Frames() const { return *frames_; }
    // Steps until nothing is loading any more (at most a second).
    void LoadAll() {
        // The limit of 60 steps turns a load that does not end into a failed expectation instead
        // of a hang.
        for (int i = 0; i < 60 && provider->loadingSceneCount() > 0; ++i) Step();
    }
    bool UnderUiContainer(const std::string& menuName) const {
        platform::GameObject* menu = provider->GetUITransformNow(menuName);
        return menu && menu->parent() && menu->parent()->name() == "UiContainer";
    }

    std::shared_ptr<Lines> arrivals_ = std::make_shared<Lines>();
    std::shared_ptr<std::vector<long long>> frames_ = std::make_shared<std::vector<long long>>();
};

TEST_F(MenuProviderTest, MenusOfOneSceneAskedForTogetherShareOneLoadAndArriveInRequestOrder) {
    Ask("ShopMenu");
    Ask("MainMenu");
    // Both menus live in the scene "MainMenus", so the second request joins the first one's load
    // and the count is 1, not 2. Until it ends, the immediate lookup returns null.
    EXPECT_EQ(provider->loadingSceneCount(), 1u);
    EXPECT_TRUE(provider->IsMenuLoading("ShopMenu"));
    EXPECT_TRUE(provider->IsMenuLoading("MainMenu"));
    EXPECT_FALSE(provider->IsMenuLoaded("MainMenu"));
    EXPECT_EQ(provider->GetMenuNow<TestMenu>("MainMenu"), nullptr);

    LoadAll();
    EXPECT_EQ(Arrivals(), (Lines{"ShopMenu", "MainMenu"}));
    ASSERT_EQ(Frames().size(), 2u);
    EXPECT_EQ(Frames()[0], Frames()[1]) << "in the frame the load was found done";
    EXPECT_FALSE(provider->IsMenuLoading("MainMenu"));
    EXPECT_TRUE(UnderUiContainer("MainMenu"));
    EXPECT_TRUE(UnderUiContainer("ShopMenu"));
    EXPECT_EQ(provider->loadedMenuCount(), 2u);
    // One more frame is needed for the emptied menu scene to go. The menus survive it because they
    // were moved under UiContainer first.
    Step();
    EXPECT_EQ(engine.GetSceneByName("MainMenus"), nullptr) << "what was left of the menu scene is unloaded";

    Ask("MainMenu", "again");
    EXPECT_EQ(Arrivals().back(), "again") << "a loaded menu arrives inside the request";
    EXPECT_EQ(provider->loadingSceneCount(), 0u);
}

TEST_F(MenuProviderTest, OneLoadDeliversEveryMenuOfTheSceneAndTheSameMenuTwiceWaitsOnce) {
    Ask("InfoPopup", "InfoPopup first");
    Ask("InfoPopup", "InfoPopup second");
    int elements = 0;
    provider->GetUIElement("InfoPopup",
                           [&](platform::UiElement* e) { elements += e->name() == "InfoPopup"; });
    // Three requests, two for the menu and one for its element, still make one load, and each
    // callback is served once.
    EXPECT_EQ(provider->loadingSceneCount(), 1u);
    LoadAll();
    EXPECT_EQ(Arrivals(), (Lines{"InfoPopup first", "InfoPopup second"}));
    EXPECT_EQ(elements, 1);

    // Nobody asked for these, but they share InfoPopup's scene and are registered with it, so a
    // later request finds them at once.
    for (const char* unasked : {"ConfirmPopup", "LowPopup", "PlainPopup", "Extra"}) {
        EXPECT_TRUE(provider->IsMenuLoaded(unasked)) << unasked;
        EXPECT_TRUE(UnderUiContainer(unasked)) << unasked;
    }
    EXPECT_NE(provider->GetMenuNow<TestPopup>("ConfirmPopup"), nullptr);
    platform::GameObject* transform = nullptr;
    provider->GetUITransform("LowPopup", [&](platform::GameObject* o) { transform = o; });
    EXPECT_EQ(transform, provider->GetUITransformNow("LowPopup"));
    EXPECT_EQ(provider->loadingSceneCount(), 0u) << "found by name without another load";
}

TEST_F(MenuProviderTest, ScenesThatFinishInReverseOrderHandOutTheirMenusEachInItsOwnFrame) {
    // Each load keeps the frame count in force when it was requested: 6 for InfoPopup, then 2 for
    // RewardPopup. After three steps only the second has finished, so the later request arrives
    // first.
    engine.asyncLoadFrames = 6;
    Ask("InfoPopup");
    engine.asyncLoadFrames = 2;
    Ask("RewardPopup");
    EXPECT_EQ(provider->loadingSceneCount(), 2u);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(Arrivals(), Lines{"RewardPopup"});
    EXPECT_EQ(provider->loadingSceneCount(), 1u);
    EXPECT_TRUE(provider->IsMenuLoading("InfoPopup"));
    LoadAll();
    EXPECT_EQ(Arrivals(), (Lines{"RewardPopup", "InfoPopup"}));
    EXPECT_GT(Frames()[1], Frames()[0]);
}

TEST_F(MenuProviderTest, MenuEventsOpenPopupsAndMainMenusAndUnloadEverything) {
    platform::UiManager::SendGameEvent("M_MainMenu");
    LoadAll();
    driver.RunSeconds(0.5);
    EXPECT_EQ(controller->currentMenu()->name(), "MainMenu");

    // ShopMenu came in with MainMenu's scene, so no LoadAll is needed here. The text after its
    // underscore is ignored, even though "Extra" is itself the name of a menu.
    platform::UiManager::SendGameEvent("M_ShopMenu_Extra");  // the menu name ends at its underscore
    driver.RunSeconds(0.5);
    EXPECT_EQ(controller->currentMenu()->name(), "ShopMenu");
    ASSERT_NE(controller->PeekLastMainMenu(), nullptr);
    EXPECT_EQ(controller->PeekLastMainMenu()->menu->name(), "MainMenu");

    platform::UiManager::SendGameEvent("M_InfoPopup");
    LoadAll();
    driver.RunSeconds(0.3);
    EXPECT_EQ(controller->PeekTopPopup()->name(), "InfoPopup");
    EXPECT_EQ(controller->currentMenu()->name(), "ShopMenu") << "a popup is shown, not made the main menu";

    platform::UiManager::SendGameEvent("Unload");
    EXPECT_EQ(provider->loadedMenuCount(), 0u);
    Step();
    for (const char* menu : {"MainMenu", "ShopMenu", "InfoPopup", "Extra"})
        EXPECT_FALSE(provider->IsMenuLoaded(menu)) << menu;
}

TEST_F(MenuProviderTest, MenusThatCannotBeFoundAreReportedAndNeverCalledBack) {
    // A name missing from the settings is reported inside the request, without starting a load.
    Ask("Nope");
    EXPECT_EQ(TakeErrors(), Lines{"#MenuProvider# Menu 'Nope' is not in UISettings"});
    // Ghost is listed for the scene "Popups" but is not in it, and Lost is listed for a scene that
    // does not exist. InfoPopup shares Ghost's scene and must still arrive, so one failed name
    // does not spoil the rest of a load.
    Ask("Ghost");
    Ask("InfoPopup");
    Ask("Lost");
    LoadAll();
    EXPECT_EQ(Arrivals(), Lines{"InfoPopup"});
    auto errors = TakeErrors();
    // Counting to exactly 1 shows that each failure is reported once, while tolerating other
    // errors that the failed load may log.
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "#MenuProvider# Menu 'Ghost' was not found in its menu scene 'Popups'"),
              1);
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "#MenuProvider# Menu scene 'NoSuchScene' holds none of the menus asked for"),
              1);

    // A menu whose element lacks the asked-for component counts as not loaded.
    int popups = 0;
    // Extra is already loaded, but without a PopupMenu component, so the request starts another
    // load of its scene. When that does not help either, the error is logged and the callback is
    // not run.
    provider->GetMenu<presentation::PopupMenu>("Extra", [&](presentation::PopupMenu*) { ++popups; });
    EXPECT_EQ(provider->loadingSceneCount(), 1u);
    LoadAll();
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(TakeErrors(), Lines{"#MenuProvider# Menu 'Extra' lacks the component it was asked for"});
}

TEST_F(MenuProviderTest, ClearAbandonsTheScenesStillLoading) {
    Ask("InfoPopup");
    provider->Clear();
    EXPECT_FALSE(provider->IsMenuLoading("InfoPopup"));
    // Lets frames pass so that a late result of the abandoned load would show up as an arrival.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(Arrivals(), Lines{});
    Ask("MainMenu");
    LoadAll();
    EXPECT_EQ(Arrivals(), Lines{"MainMenu"}) << "a later request loads again";
}

TEST_F(MenuProviderTest, AScreenIsPlayedFromButtonsThroughMenuEventsPopupsAndTheBackStack) {
    platform::UiManager::SendGameEvent("M_MainMenu");
    LoadAll();
    driver.RunSeconds(0.5);
    EXPECT_EQ(driver.VisibleElements(), Lines{"MainMenu"});

    EXPECT_TRUE(driver.Tap("MainMenu/ShopButton")) << driver.lastError();
    driver.RunSeconds(0.5);
    EXPECT_EQ(driver.VisibleElements(), Lines{"ShopMenu"});
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(driver.Tap("ShopMenu/BuyButton")) << driver.lastError();
    EXPECT_EQ(driver.Text("ShopMenu/Gems"), "2");

    EXPECT_TRUE(driver.Tap("ShopMenu/ConfirmButton"));
    LoadAll();
    driver.RunSeconds(0.3);
    EXPECT_EQ(driver.VisibleElements(), (Lines{"PopupBackground", "ShopMenu", "ConfirmPopup"}));
    // A refused tap is the expected outcome, confirmed by the gem count staying at 2. It leaves an
    // error in the driver, which is cleared so that a later failure message does not show the old
    // one.
    EXPECT_FALSE(driver.Tap("ShopMenu/BuyButton")) << "covered by the popup's background";
    EXPECT_EQ(driver.Text("ShopMenu/Gems"), "2");
    driver.ClearError();
    EXPECT_TRUE(driver.Tap("ConfirmPopup/Panel/CloseButton"));
    driver.RunSeconds(0.3);
    EXPECT_EQ(driver.VisibleElements(), Lines{"ShopMenu"});

    // Closing the shop goes back through the stack, which uses up MainMenu's entry and leaves it
    // empty.
    EXPECT_TRUE(driver.Tap("ShopMenu/CloseButton"));
    driver.RunSeconds(0.5);
    EXPECT_EQ(driver.VisibleElements(), Lines{"MainMenu"});
    EXPECT_EQ(controller->lastMainMenuStackSize(), 0u);
    // With nothing left to go back to, the back key leads to the quit question, seen here as one
    // logged warning. TearDown rejects only errors, so the warning may stay in the log.
    driver.PressBackKey();
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "ShowAlert"), 1u) << "the first main menu asks to quit";
}

}  // namespace
}  // namespace menutest
