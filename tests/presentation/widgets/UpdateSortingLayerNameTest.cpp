/*
 * Checks that the two methods write the new layer name to one kind of component each, on the
 * object and its children. The child carries both a Canvas and a Renderer, which shows that
 * neither method touches the other kind, and an object outside the tree must keep its layer.
 */
#include "presentation/widgets/UpdateSortingLayerName.h"

#include "PresentationTestSupport.h"
#include "platform/graphics/Renderer.h"
#include "platform/ui/Canvas.h"

using namespace platform;

class UpdateSortingLayerNameTest : public testsupport::PresentationFixture {};

TEST_F(UpdateSortingLayerNameTest, MovesCanvasesOrRenderersAtAndBelowItsObject) {
    Scene* scene = Load(R"({"objects": [
        {"name": "Root", "components": [{"type": "Canvas"}, {"type": "UpdateSortingLayerName", "newLayerName": "Popups"}],
         "children": [{"name": "Child", "components": [{"type": "Canvas"}, {"type": "Renderer"}]}]},
        {"name": "Elsewhere", "components": [{"type": "Canvas"}]}]})");
    GameObject* root = scene->FindObject("Root");
    // The method is called by name through the component registry, so the name has to stay
    // registered there.
    engine.registry().InvokeMethod(*root, "UpdateCanvases", nullptr);
    EXPECT_EQ(root->GetComponent<Canvas>()->sortingLayerName, "Popups");
    EXPECT_EQ(scene->FindObject("Root/Child")->GetComponent<Canvas>()->sortingLayerName, "Popups");
    EXPECT_EQ(scene->FindObject("Root/Child")->GetComponent<Renderer>()->sortingLayerName, "Default");
    EXPECT_EQ(scene->FindObject("Elsewhere")->GetComponent<Canvas>()->sortingLayerName, "Default");
    engine.registry().InvokeMethod(*root, "UpdateRenderers", nullptr);
    EXPECT_EQ(scene->FindObject("Root/Child")->GetComponent<Renderer>()->sortingLayerName, "Popups");
}
