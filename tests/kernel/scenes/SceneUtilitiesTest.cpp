/*
 * Exercises small scene helpers: copying label text, taking a timed camera snapshot, turning a
 * model by dragging, and cloning a template. Most scenes are written as text whose components are
 * looked up by type name, so the kernel's types are registered before a scene is loaded. Behaviour
 * that depends on time or input is driven by stepping the engine frame by frame.
 */
#include "kernel/scenes/SceneUtilities.h"

#include "TestSupport.h"
#include "kernel/KernelComponents.h"
#include "kernel/extensions/Tools.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Screen.h"

using namespace kernel;

namespace {

class SceneUtilitiesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { RegisterKernelComponents(engine.registry()); }
};

}  // namespace

TEST_F(SceneUtilitiesTest, CopyReadsThePlainLabelFirstThenTheRichOne) {
    auto* scene = engine.LoadSceneFromText("S", R"({"objects": [
      {"name": "Plain", "components": [{"type": "Label", "text": "plain"}]},
      {"name": "Rich", "components": [{"type": "Label", "text": "<b>rich</b>"}]},
      {"name": "Both", "components": [{"type": "CopyToClipboard", "_textLabel": "Plain", "_richTextLabel": "Rich"}]},
      {"name": "RichOnly", "components": [{"type": "CopyToClipboard", "_richTextLabel": "Rich"}]},
      {"name": "None", "components": [{"type": "CopyToClipboard"}]}]})",
                                           platform::LoadSceneMode::Single);
    // Looks the object up by name on each call and returns what Copy() reports as the copied text.
    auto copy = [&](const char* name) { return scene->FindObject(name)->GetComponent<CopyToClipboard>()->Copy(); };
    // With both labels set the plain one wins; the rich one is used only when the plain one is
    // absent, and its tags are kept.
    EXPECT_EQ(copy("Both"), "plain");
    EXPECT_EQ(copy("RichOnly"), "<b>rich</b>");
    // Having neither label is not an error and gives an empty text.
    EXPECT_EQ(copy("None"), "");
}

TEST_F(SceneUtilitiesTest, SnapshotRendersForTheExposureTimeIntoADownsampledTexture) {
    // Odd sizes make both halves end in .5, so the test pins the rounding: rounding up would give
    // 541 by 961.
    platform::Screen::Current().SetSize(1081, 1921);
    auto* scene = engine.LoadSceneFromText("S", R"({"objects": [{"name": "Cam", "components": [
      {"type": "Camera"}, {"type": "SnapshotCamera", "resolutionDownsampling": 2, "exposureTime": 0.05}]}]})",
                                           platform::LoadSceneMode::Single);
    auto* object = scene->FindObject("Cam");
    auto* snapshot = object->GetComponent<SnapshotCamera>();
    auto* camera = object->GetComponent<platform::Camera>();
    ASSERT_TRUE(snapshot->targetTexture);
    EXPECT_EQ(snapshot->targetTexture->width, 540);   // 540.5 rounds to even
    EXPECT_EQ(snapshot->targetTexture->height, 960);  // 960.5 rounds to even
    // The camera is tied to the texture from the start but stays disabled, so it renders nothing
    // until a snapshot is asked for.
    EXPECT_EQ(camera->targetTexture, snapshot->targetTexture);
    EXPECT_FALSE(camera->enabled());

    snapshot->TakeSnapshot();
    EXPECT_TRUE(camera->enabled());
    // Three frames of 1/60 s add up to the exposure time of 0.05 s, and the snapshot is still open
    // at that point.
    Step(3);
    EXPECT_TRUE(snapshot->isOpen());
    Step(2);  // the frame after the exposure closes it
    EXPECT_FALSE(snapshot->isOpen());
    EXPECT_FALSE(camera->enabled());
}

TEST_F(SceneUtilitiesTest, DraggingTurnsTheTargetByMinusTheHorizontalMovement) {
    // The pad's anchors run from 0 to 1, so it fills the canvas and the pointer at the centre of
    // this screen lands on it.
    platform::Screen::Current().SetSize(100, 100);
    engine.LoadSceneFromText("S", R"({"objects": [
      {"name": "Model"},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        {"name": "Pad", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
          {"type": "Image"}, {"type": "RotateTargetByTouch", "target": "Model"}]}]}]})",
                             platform::LoadSceneMode::Single);
    auto& input = engine.Service<platform::PointerInput>();
    input.Down({50, 50});
    // A step follows each input so that every movement is handled in a frame of its own.
    Step();
    input.Move({62, 50});
    Step();
    input.Move({57, 40});
    Step();
    input.Up({57, 40});
    Step();
    // The horizontal moves are +12 and -5, together +7, which turns the model by -7. The vertical
    // move of 10 has no effect, and the angle is not wrapped to 353.
    EXPECT_FLOAT_EQ(engine.Find("Model")->transform.localEulerAngles.y, -7);
}

TEST_F(SceneUtilitiesTest, InstantiateCopiesATemplateAtAPositionUnderAParent) {
    auto* scene = engine.LoadSceneFromText("S", R"({"objects": [
      {"name": "Template", "components": [{"type": "Label", "text": "t"}]},
      {"name": "Parent"}]})",
                                           platform::LoadSceneMode::Single);
    auto* parent = scene->FindObject("Parent");
    // Moving the parent away from the origin makes world and local positions differ, which the
    // checks below rely on.
    parent->transform.localPosition = {10, 0, 0};
    auto* original = scene->FindObject("Template")->GetComponent<platform::Label>();

    // By default the position is in world space: 12 in the world under a parent at 10 leaves a
    // local x of 2. The call takes a component and returns the matching component of the copied
    // object.
    auto* kept = Tools::Instantiate(original, parent, {12, 1, 0}, {0, 90, 0});
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->gameObject()->parent(), parent);
    EXPECT_FLOAT_EQ(kept->gameObject()->transform.localPosition.x, 2);
    EXPECT_FLOAT_EQ(Tools::WorldPosition(kept->gameObject()).x, 12);
    EXPECT_FLOAT_EQ(kept->gameObject()->transform.localEulerAngles.y, 90);
    EXPECT_EQ(kept->text, "t");

    // The last argument switches to local space, so the same 12 is stored unchanged as the local
    // x.
    auto* local = Tools::Instantiate(original, parent, {12, 1, 0}, {}, false);
    EXPECT_FLOAT_EQ(local->gameObject()->transform.localPosition.x, 12);

    // Without a parent the copy becomes a root object.
    auto* plain = Tools::Instantiate(original);
    EXPECT_EQ(plain->gameObject()->parent(), nullptr);
    EXPECT_FLOAT_EQ(plain->gameObject()->transform.localPosition.x, 0);

    // A null template gives null back. The type has to be written out because it cannot be deduced
    // from nullptr.
    EXPECT_EQ(Tools::Instantiate<platform::Label>(nullptr), nullptr);
}
