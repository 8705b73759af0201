/*
 * Shows two farm tabs and checks what they take from their farm: frame colour, icon and label. The
 * colours come from a recording library that derives them from the key, so a wrong index would
 * show up as a wrong red value. They are shared by the tabs through a static list that belongs to
 * the current engine.
 */
#include "screens/TabButton.h"

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "KernelTestSupport.h"
#include "kernel/KernelComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "presentation/PresentationComponents.h"

using namespace quorvanta;

namespace {

// The object at a path ("Splash/Error/Text") in any loaded scene, active or not.
platform::GameObject* Obj(platform::Engine& engine, const std::string& path) {
    for (auto* scene : engine.LoadedScenes())
        if (auto* o = scene->FindObject(path)) return o;
    return nullptr;
}

// "tabN" is the colour (N/10, 0.5, 1, 1).
struct TabColors : kernel::IColorLibrary {
    // Mutable because the lookup is const in the interface but has to record its key.
    mutable std::vector<std::string> asked;
    platform::Color GetAssociatedColor(std::string_view key) const override {
        asked.emplace_back(key);
        // Skips the three letters of "tab" and reads the rest as a number: "tab2" gives 2 and a
        // red of 0.2. A key without a number there makes std::stoi throw.
        const float n = static_cast<float>(std::stoi(std::string(key.substr(3))));
        return {n / 10, 0.5f, 1, 1};
    }
};

std::shared_ptr<GameStaticModel> MakeData() {
    auto data = std::make_shared<GameStaticModel>();
    gametest::AddTestData(*data);
    return data;
}

class TabButtonTest : public testsupport::EngineFixture {
protected:
    TabButtonTest() {
        kernel::RegisterKernelComponents(engine.registry());
        presentation::RegisterPresentationComponents(engine.registry());
        engine.registry().Register<TabButton>("TabButton");
        container.BindInstance<GameStaticModel>(data);
        container.BindInstance<kernel::IColorLibrary>(colors);
        // The shared pointer is an alias with an empty owner, so it points at the container member
        // without ever deleting it. The bindings and the injector must be in place before the
        // scene below is loaded.
        testsupport::InstallInjector(engine, std::shared_ptr<kernel::DiContainer>(std::shared_ptr<kernel::DiContainer>(), &container));
        // Tab1 leaves out the icon and the label, so showing it also covers a tab that has just a
        // frame.
        engine.LoadSceneFromText("Game", R"({"objects": [
          {"name": "Tab0", "components": [{"type": "Button"}, {"type": "TabButton", "icon": "Tab0/Icon", "label": "Tab0/Label", "frame": "Tab0/Frame"}],
           "children": [{"name": "Icon", "components": [{"type": "Image"}]}, {"name": "Label", "components": [{"type": "Label"}]},
                        {"name": "Frame", "components": [{"type": "Image"}]}]},
          {"name": "Tab1", "components": [{"type": "Button"}, {"type": "TabButton", "frame": "Tab1/Frame"}],
           "children": [{"name": "Frame", "components": [{"type": "Image"}]}]}]})",
                                 platform::LoadSceneMode::Single);
    }

    std::shared_ptr<GameStaticModel> data = MakeData();
    std::shared_ptr<TabColors> colors = std::make_shared<TabColors>();
    kernel::DiContainer container;
    gametest::EnglishDevice device;
};

}  // namespace

TEST_F(TabButtonTest, TabsTakeTheirFarmTypesColourIconAndName) {
    FarmModel tomato(std::make_shared<FarmDynamicModel>(), data->GetFarm("tomato"));
    FarmModel banana(std::make_shared<FarmDynamicModel>(), data->GetFarm("banana"));
    auto* tab0 = engine.Find("Tab0")->GetComponent<TabButton>();
    auto* tab1 = engine.Find("Tab1")->GetComponent<TabButton>();
    tab0->SetFarmModel(&tomato);
    tab0->Show();
    tab1->SetFarmModel(&banana);
    tab1->Show();
    // Two tabs were shown, yet the four keys were asked for one time: the first use reads the
    // whole list and the second tab reuses it.
    EXPECT_EQ(colors->asked, (std::vector<std::string>{"tab0", "tab1", "tab2", "tab3"})) << "read once, one per farm";
    EXPECT_EQ(TabButton::frameColors().size(), 4u);
    {
        // While it lives, the second engine is the current one and has a list of its own. The
        // first engine's four colours are back when it is destroyed at the end of the block.
        platform::Engine second;
        EXPECT_TRUE(TabButton::frameColors().empty()) << "each engine starts with no colours";
    }
    EXPECT_EQ(TabButton::frameColors().size(), 4u);
    // Tomato takes the colour "tab0", 0 / 10 = 0, and banana takes "tab1", 1 / 10 = 0.1.
    EXPECT_FLOAT_EQ(Obj(engine, "Tab0/Frame")->GetComponent<platform::Image>()->color.r, 0);
    EXPECT_FLOAT_EQ(Obj(engine, "Tab1/Frame")->GetComponent<platform::Image>()->color.r, 0.1f);
    EXPECT_EQ(Obj(engine, "Tab0/Icon")->GetComponent<platform::Image>()->sprite, "tomato_flat");
    EXPECT_EQ(Obj(engine, "Tab0/Label")->GetComponent<platform::Label>()->text, "FARM_TYPE_0");
    tab1->Hide();
    // Hiding drops the farm as well as switching the object off, so a tab needs SetFarmModel again
    // before its next Show.
    EXPECT_EQ(tab1->farmModel, nullptr);
    EXPECT_FALSE(tab1->gameObject()->activeSelf());
}
