/*
 * Runs the show and hide tasks for menus and for UI elements against the fixture's engine, with
 * instant and animated passes in one loop. MakeTask builds a task by hand, the test calls DoStart
 * itself, and the completed flag is checked right after, before the engine takes another step.
 * LoadAll then steps the engine until the pending scenes are in, so the later checks see the
 * loaded menus. The passes of a loop share one controller, so what the first leaves open has to be
 * closed before the second begins.
 */
#include "presentation/MenuTasks.h"

#include "MenuFixture.h"

namespace menutest {
namespace {

using Lines = std::vector<std::string>;
const bool kInstantAndAnimated[] = {false, true};

class MenuTasksTest : public MenuFixture {
protected:
    // A task on a new object of the game scene, injected from the scene's container.
    template <typename T>
    T* MakeTask(std::vector<std::string> names, bool instant) {
        platform::GameObject* o = engine.GetSceneByName("MenuGame")->CreateRoot("Task");
        T* task = o->AddComponent<T>();
        task->Inject(*sceneContainer);
        // The two families of tasks keep their names in different fields. The branch not taken is
        // discarded at compile time, so a task type needs just the field of its own family.
        if constexpr (std::is_base_of_v<presentation::MenuListTask, T>)
            task->menuNames = std::move(names);
        else
            task->elementNames = std::move(names);
        task->isInstantAction = instant;
        return task;
    }
    void LoadAll() {
        // The cap of 60 steps lets a load that never ends fail the checks that follow instead of
        // hanging the run. With nothing loading, no step is taken.
        for (int i = 0; i < 60 && provider->loadingSceneCount() > 0; ++i) Step();
    }
};

TEST_F(MenuTasksTest, ShowMenusCompletesAtOnceAndMakesTheFirstOtherMenuTheMainMenu) {
    for (const bool instant : kInstantAndAnimated) {
        SCOPED_TRACE(instant ? "instant" : "animated");
        controller->CloseAllNow();
        auto* task = MakeTask<presentation::TaskShowMenus>({"InfoPopup", "MainMenu", "ShopMenu"}, instant);
        task->DoStart();
        EXPECT_TRUE(task->completed) << "without waiting for the menus";
        LoadAll();
        driver.RunSeconds(0.5);

        EXPECT_EQ(controller->currentMenu()->name(), "MainMenu");
        EXPECT_TRUE(Menu("ShopMenu")->isVisible()) << "shown, once the main menu is set";
        EXPECT_EQ(controller->lastMainMenuStackSize(), 0u);
        TestPopup* info = Popup("InfoPopup");
        EXPECT_TRUE(info->isVisible());
        // Animated, the popup becomes the top one; instant, it is visible yet PeekTopPopup gives
        // null. That is why it is hidden through its own pointer below.
        EXPECT_EQ(controller->PeekTopPopup(), instant ? nullptr : info)
            << "an instant show raises no in-start";
        info->HideNow();
    }
}

TEST_F(MenuTasksTest, HideMenusLoadsAMenuToHideIt) {
    for (const bool instant : kInstantAndAnimated) {
        SCOPED_TRACE(instant ? "instant" : "animated");
        TestMenu* main = Current("MainMenu");
        // MainMenu is already open while LowPopup has yet to load, so one task covers both cases.
        // It reports completion before LowPopup's scene has arrived.
        auto* task = MakeTask<presentation::TaskHideMenus>({"MainMenu", "LowPopup"}, instant);
        task->DoStart();
        EXPECT_TRUE(task->completed);
        EXPECT_FALSE(main->isVisible());
        // A menu stops counting as visible as soon as its hide starts, even while the animation
        // still plays, so isVisible cannot tell when the animation is over.
        EXPECT_EQ(main->uiElement->isAnimating(), !instant);
        LoadAll();
        EXPECT_TRUE(provider->IsMenuLoaded("LowPopup"));
        EXPECT_FALSE(Popup("LowPopup")->isVisible());
        controller->CloseAllNow();
    }
}

TEST_F(MenuTasksTest, UIElementsAreShownAndHiddenByNameAndDisabledOnceHidden) {
    Menu("Extra");
    platform::UiElement* extra = provider->GetUIElementNow("Extra");
    for (const bool instant : kInstantAndAnimated) {
        SCOPED_TRACE(instant ? "instant" : "animated");
        // The second name must neither stop Extra from being shown nor keep the task from
        // completing.
        auto* show = MakeTask<presentation::TaskShowUIElements>({"Extra", "Nothing"}, instant);
        show->DoStart();
        EXPECT_TRUE(show->completed);
        EXPECT_TRUE(extra->isVisible());
        EXPECT_EQ(extra->isAnimating(), !instant);
        driver.RunSeconds(0.3);

        auto* hide = MakeTask<presentation::TaskHideUIElements>({"Extra"}, instant);
        hide->DoStart();
        EXPECT_TRUE(hide->completed);
        EXPECT_FALSE(extra->isVisible());
        // The object is inactive at once after an instant hide. After an animated one it stays
        // active until the animation has run, which the 0.3 seconds below allow for.
        EXPECT_EQ(extra->gameObject()->activeSelf(), !instant) << "an animated hide plays first";
        driver.RunSeconds(0.3);
        EXPECT_FALSE(extra->gameObject()->activeSelf());
    }
}

}  // namespace
}  // namespace menutest
