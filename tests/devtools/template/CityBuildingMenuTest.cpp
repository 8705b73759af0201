// The template game's city-building screen in its shipped scene, driving the
// buildings system of the buildings suites' world (town hall at level 1, a
// tavern at level 0, 500 wood and 100 gems).
#include "devtools/template/CityBuildingMenu.h"

#include <gtest/gtest.h>

#include "AllComponents.h"
#include "TestSupport.h"
#include "buildings/BuildingSystemFixture.h"
#include "kernel/di/CompositionRoot.h"
#include "platform/scene/Scene.h"
#include "platform/testing/UiTestDriver.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "server/account/view/UserController.h"

namespace devtools {
namespace {

// Drives the shipped city-building screen through its button handlers and reads the results from
// its labels. SetUp loads the scene on top of the base fixture's container, so the menu and the
// tests work on the same buildings system. Pick chooses a template and Select a building, after
// which a test calls a handler and compares the text returned by Line. Time moves only when a test
// calls Frame, which advances the clock first and then steps the engine once.
class CityBuildingScreen : public modulestest::BuildingSystemFixture {
protected:
    void SetUp() override {
        // Comes before the scene is loaded, since the scene's components are created from the
        // registered types.
        orchard::RegisterAllComponents(game.registry());
        auto* object = game.CreateScene("Account")->CreateRoot("Account");
        auto* view = object->AddComponent<server::UserView>();
        view->Model = account;
        auto* users = object->AddComponent<server::UserController>();
        users->view = view;
        // The user controller is bound before the menu's scene is loaded, so that it can be
        // resolved while that scene is set up.
        container->Bind<server::UserController>().FromInstance(users);
        root = std::make_unique<kernel::CompositionRoot>(game, container);
        // Additive loading keeps the Account scene, whose object owns the controller bound above.
        ASSERT_NE(game.LoadScene("TemplateCityBuilding", platform::LoadSceneMode::Additive), nullptr);
        // Gives the loaded components one frame before the menu is looked up and the first labels
        // are read.
        Frame();
        menu = platform::UiTestDriver(game).Find("TemplateCityBuilding/Canvas/CityBuildingMenu")->GetComponent<CityBuildingMenu>();
        ASSERT_NE(menu, nullptr);
    }
    // The clock moves before the step, so the step already sees the new time. The engine's own
    // frame stays at 1/60 second however many seconds pass on the clock: Frame(51) is still a
    // single step.
    void Frame(double seconds = 0) {
        AdvanceSeconds(seconds);
        game.Step(1.0f / 60);
    }
    std::string Line(const char* name) {
        return platform::UiTestDriver(game).Find(std::string("TemplateCityBuilding/Canvas/CityBuildingMenu/") + name)
            ->GetComponent<platform::Label>()
            ->text;
    }
    void Pick(const std::string& templateId) {
        auto* dropdown = menu->templateIdDropdown.Get();
        const auto& options = dropdown->options();
        // The dropdown takes an index, so the template is looked up by name. A name that is not
        // listed gives the index one past the end.
        dropdown->SetValue(static_cast<int>(std::find(options.begin(), options.end(), templateId) - options.begin()));
        // Catches a template that was not selected. ASSERT leaves only this helper, and the
        // calling test goes on.
        ASSERT_EQ(dropdown->selectedText(), templateId);
    }
    // Clicks the list's cell of that building.
    void Select(const std::string& id) {
        auto* list = menu->buildingsScroller.Get();
        // Looks through the visible cells only, so the building has to be within the shown part of
        // the list. Cells of another type are passed over.
        for (auto* cell : list->VisibleCells())
            if (auto* b = dynamic_cast<BuildingCellView*>(cell); b && b->building()->Id() == id) {
                b->OnCellViewClick();
                return;
            }
        ADD_FAILURE() << "no cell shows " << id;
    }
    // One line per visible cell, made of the object's name and the text it shows, so a comparison
    // covers the order of the cells too.
    std::vector<std::string> Cells() {
        std::vector<std::string> out;
        for (auto* cell : menu->buildingsScroller->VisibleCells())
            out.push_back(cell->gameObject()->name() + ": " +
                          dynamic_cast<BuildingCellView*>(cell)->text.Get()->text);
        return out;
    }
    // Declared before root, which was built on it. Members are destroyed in reverse order, so the
    // composition root goes first and the engine is still there when it does.
    platform::Engine game{testsupport::ContentRoot()};
    std::unique_ptr<kernel::CompositionRoot> root;
    // Not owned: the menu belongs to the loaded scene and stays null until SetUp has found it.
    CityBuildingMenu* menu = nullptr;
};

TEST_F(CityBuildingScreen, StartsWithTheTemplatesThePlayersBuildingsAndNoSelection) {
    EXPECT_EQ(menu->templateIdDropdown->options(), staticModel->Buildings());
    EXPECT_EQ(Cells(), (std::vector<std::string>{"Cell 0: Building MAIN_BUILDING", "Cell 1: Building tavern_1"}));
    EXPECT_EQ(Line("Stats"), "NO BUILDING SELECTED");
    EXPECT_EQ(Line("Result"), "");
    EXPECT_EQ(Line("TimeLeft"), "NO BUILDING SELECTED");
    EXPECT_EQ(Line("Resources"), "gold: 0, wood: 500, gems: 100, time: 0");
}

TEST_F(CityBuildingScreen, OperationsOnTheSelectionRefuseWithoutOne) {
    // A lambda cannot capture a member by name, so the pointer is copied into a local first.
    CityBuildingMenu* screen = menu;
    for (const std::function<void()>& click : std::vector<std::function<void()>>{
             [screen] { screen->OnBuildButtonClick(); }, [screen] { screen->OnBuildInstantlyButtonClick(); },
             [screen] { screen->OnCancelButtonClick(); }, [screen] { screen->OnFinishBuildInstantlyButtonClick(); },
             [screen] { screen->OnBoostProductionButtonClick(); },
             [screen] { screen->OnCollectResourcesButtonClick(); }}) {
        // Clears the selection before each click, so every operation starts from the same state.
        menu->SetSelectedBuilding(nullptr);
        click();
        EXPECT_EQ(Line("Result"), "ERROR: NO BUILDING SELECTED");
    }
    // The wood is untouched and no call was made, so the refusal comes before both the payment and
    // the request.
    EXPECT_EQ(Amount("wood"), 500);
    EXPECT_TRUE(engine->calls.empty()) << "nothing was sent";
}

TEST_F(CityBuildingScreen, ACreationRunsAndTheFrameFinishesItWhenDue) {
    Pick("TAVERN");
    menu->OnCreateButtonClick();
    EXPECT_EQ(Line("Result"), "SUCCESS");
    // The tavern costs 100 wood: 500 - 100 = 400.
    EXPECT_EQ(Line("Resources"), "gold: 0, wood: 400, gems: 100, time: 0");
    ASSERT_EQ(system->buildings.size(), 3u);
    // A new building is appended, so the last one is the one just created.
    const std::string id = system->buildings.back()->Id();
    EXPECT_EQ(Cells().size(), 3u) << "the list reloaded";
    Select(id);
    // The level is -1 while the creation runs and becomes 0 when it finishes.
    EXPECT_EQ(Line("Stats"), id + ", template: TAVERN, level: -1");
    // 10 seconds into a build of 60 leave the 50 shown below.
    Frame(10);
    EXPECT_EQ(Line("TimeLeft"), "BUILD TIME LEFT: 50s, BOOST TIME LEFT: 0s");
    // Collecting from a building still being created names the first produced resource.
    menu->OnCollectResourcesButtonClick();
    EXPECT_EQ(Line("Result"), "SUCCESS, resources collected: 0, resource id: gold");
    menu->SetSelectedBuilding(nullptr);
    // Selects another building, so that the finish below happens to one that is not selected. Its
    // Stats line is kept to show that it does not change.
    menu->SetSelectedBuilding(system->buildings.front());
    const std::string stats = Line("Stats");
    // 10 + 51 = 61 seconds, one past the 60 the build takes, so this frame finds it due.
    Frame(51);
    EXPECT_EQ(BuildingOf(id)->Level(), 0) << "finished by the frame";
    EXPECT_FALSE(BuildingOf(id)->IsBuilding());
    EXPECT_EQ(Line("Result"), "SUCCESS");
    EXPECT_EQ(Line("Stats"), stats) << "another building is selected";
}

TEST_F(CityBuildingScreen, CancellingACreationDropsTheSelectionAnUpgradeKeepsIt) {
    Pick("TAVERN");
    menu->OnCreateButtonClick();
    const std::string created = system->buildings.back()->Id();
    Select(created);
    menu->OnCancelButtonClick();
    EXPECT_EQ(Line("Result"), "SUCCESS");
    // The cancelled building no longer exists, so the selection has to go with it.
    EXPECT_EQ(menu->selectedBuilding(), nullptr);
    EXPECT_EQ(Line("Stats"), "NO BUILDING SELECTED");
    EXPECT_EQ(Cells().size(), 2u) << "the list reloaded without it";

    Select("tavern_1");
    // tavern_1 already stands at level 0, so this starts an upgrade and not a creation.
    menu->OnBuildButtonClick();
    EXPECT_EQ(Line("Result"), "SUCCESS");
    // Takes the wood from the account instead of a fixed number, so the check is that the label
    // follows the balance, whatever the upgrade costs.
    EXPECT_EQ(Line("Resources"), "gold: 0, wood: " + std::to_string(Amount("wood")) + ", gems: 100, time: 0");
    // 20 seconds into an upgrade of 120 leave 100.
    Frame(20);
    EXPECT_EQ(Line("TimeLeft"), "BUILD TIME LEFT: 100s, BOOST TIME LEFT: 0s");
    menu->OnCancelButtonClick();
    EXPECT_EQ(Line("Result"), "SUCCESS");
    // The building exists without its upgrade, so it stays selected, back at level 0 with no build
    // running.
    ASSERT_NE(menu->selectedBuilding(), nullptr);
    EXPECT_EQ(Line("Stats"), "tavern_1, template: TAVERN, level: 0");
}

TEST_F(CityBuildingScreen, TheResultLineShowsARefusedOperationsCode) {
    Pick("MILL");
    menu->OnCreateButtonClick();  // 10 gold, none held
    EXPECT_EQ(Line("Result"), "ERROR: 201");
    // Still the two buildings from the start: the refused creation added none.
    EXPECT_EQ(system->buildings.size(), 2u);
    Select("MAIN_BUILDING");
    menu->OnFinishBuildInstantlyButtonClick();  // nothing is being built
    // Checks the beginning of the line only, so any code that starts with 2 is accepted. The full
    // text is printed if it differs.
    EXPECT_EQ(Line("Result").rfind("ERROR: 2", 0), 0u) << Line("Result");
}

}  // namespace
}  // namespace devtools
