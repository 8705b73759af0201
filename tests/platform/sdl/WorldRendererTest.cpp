/*
 * Checks which camera WorldRenderer picks for the screen as cameras are switched off one by one.
 * The scene is loaded from text into the fixture's engine, and the pick is read back as the name
 * of the camera's object.
 */
#include "platform/sdl/WorldRenderer.h"

#include "TestSupport.h"
#include "platform/core/PlatformComponents.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/Scene.h"

using namespace platform;

class WorldRendererTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { RegisterPlatformComponents(engine.registry()); }
    std::string Active() {
        Camera* camera = WorldRenderer::ActiveCamera(engine);
        return camera ? camera->gameObject()->name() : "none";
    }
};

TEST_F(WorldRendererTest, TheWorldIsSeenThroughTheMainCameraElseTheFirstOnScreen) {
    engine.LoadSceneFromText("Cameras", R"({"objects": [
      {"name": "Portrait", "components": [{"type": "Camera", "targetTexture": "portrait"}]},
      {"name": "Off", "active": false, "components": [{"type": "Camera"}]},
      {"name": "Ui", "components": [{"type": "Camera"}]},
      {"name": "Map", "components": [{"type": "Camera", "mainCamera": true}]}
    ]})",
                             LoadSceneMode::Single);
    EXPECT_EQ(Active(), "Map");
    // With the main camera's object inactive the choice falls to Ui: Portrait comes first but
    // draws into a texture, and Off is inactive.
    engine.Find("Map")->SetActive(false);
    EXPECT_EQ(Active(), "Ui");
    engine.Find("Ui")->GetComponent<Camera>()->SetEnabled(false);
    EXPECT_EQ(Active(), "none");  // a camera drawing into a texture never shows on the screen
}
