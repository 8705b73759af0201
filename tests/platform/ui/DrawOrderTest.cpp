/*
 * Loads two scenes and checks the back-to-front order in which their graphics are listed.
 */
#include "platform/ui/DrawOrder.h"

#include "UiFixture.h"
#include "platform/ui/Graphic.h"

using namespace platform;

namespace {

std::vector<std::string> Names(const std::vector<Graphic*>& graphics) {
    std::vector<std::string> out;
    for (auto* g : graphics) out.push_back(g->gameObject()->name());
    return out;
}

class DrawOrderTest : public uitest::UiFixture {};

}  // namespace

TEST_F(DrawOrderTest, CanvasOrderThenSceneThenHierarchyBottomFirst) {
    // Popup stands first in the file, yet its sorting order of 5 puts it and its child text after
    // everything else, even the second scene.
    Load(R"({"objects": [
      {"name": "Popup", "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "Image"}],
       "children": [{"name": "PopupText", "components": [{"type": "Label"}]}]},
      {"name": "Back", "components": [{"type": "Image"}],
       "children": [{"name": "Front", "components": [{"type": "Image"}]},
                    {"name": "Hidden", "active": false, "components": [{"type": "Image"}]}]}
    ]})",
         "First");
    Load(R"({"objects": [{"name": "Later", "components": [{"type": "Image"}]}]})", "Second");
    // Parents come before their children, which draw over them. Hidden is in the list although its
    // object is inactive.
    EXPECT_EQ(Names(GraphicsInDrawOrder(engine)),
              (std::vector<std::string>{"Back", "Front", "Hidden", "Later", "Popup", "PopupText"}));
}
