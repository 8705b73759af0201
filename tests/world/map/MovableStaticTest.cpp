// Freezing a group of objects into one static copy and thawing it.
#include "world/map/MovableStatic.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/PlatformComponents.h"
#include "platform/graphics/MeshShape.h"
#include "world/camera/CameraComponents.h"

namespace {

using quorvanta::MovableStatic;

// Rock starts inactive so that thawing can be told apart from simply switching every child on.
// Tree alone has a shape, which its frozen copy must carry over.
const char* kScene = R"({"objects": [
  {"name": "Group", "position": [5, 0, 0], "components": [{"type": "MovableStatic"}], "children": [
    {"name": "Tree", "position": [1, 0, 2], "components": [{"type": "MeshShape", "shape": "cylinder"}]},
    {"name": "Rock", "position": [-1, 0, 0], "active": false},
    {"name": "Fence", "position": [0, 0, -3]}]}
]})";

class MovableStaticTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The scene text refers to components by type name, so both registrations have to come
        // before the load.
        platform::RegisterPlatformComponents(engine.registry());
        quorvanta::RegisterCameraComponents(engine.registry());
        engine.LoadSceneFromText("Map", kScene, platform::LoadSceneMode::Single);
        group = engine.Find("Group");
        freezer = group->GetComponent<MovableStatic>();
    }
    // Skips children already marked destroyed, because a discarded copy can still be listed under
    // the group.
    int StaticCopies() const {
        int n = 0;
        for (const auto& c : group->children()) n += !c->isDestroyed() && c->name() == "[Static Copy]";
        return n;
    }
    platform::GameObject* group = nullptr;
    MovableStatic* freezer = nullptr;
};

TEST_F(MovableStaticTest, TheFirstFrameFreezesTheChildrenIntoOneCopy) {
    // Freezing is done by the first frame, not by loading the scene.
    Step();
    ASSERT_EQ(freezer->State, MovableStatic::EState::Static);
    ASSERT_EQ(StaticCopies(), 1);
    platform::GameObject* copy = group->FindChild("[Static Copy]");
    ASSERT_EQ(copy->childCount(), 3u);
    EXPECT_EQ(copy->GetChild(0)->name(), "Tree[Static]");
    // The position is still relative to the group at x = 5: a copy placed by world position would
    // read 6 here.
    EXPECT_EQ(copy->GetChild(0)->transform.localPosition, (platform::Vector3{1, 0, 2}));
    EXPECT_NE(copy->GetChild(0)->GetComponent<platform::MeshShape>(), nullptr);
    EXPECT_EQ(copy->GetChild(1)->name(), "Rock[Static]");
    EXPECT_FALSE(group->FindChild("Tree")->activeSelf());
    EXPECT_FALSE(group->FindChild("Fence")->activeSelf());

    // Freezing a frozen group must do nothing, or the children would be copied twice.
    freezer->MakeStatic();
    EXPECT_EQ(StaticCopies(), 1);
}

TEST_F(MovableStaticTest, ThawingRestoresEachChildsActiveFlag) {
    Step();
    freezer->MakeMovable();
    EXPECT_EQ(freezer->State, MovableStatic::EState::Movable);
    EXPECT_EQ(StaticCopies(), 0);
    EXPECT_TRUE(group->FindChild("Tree")->activeSelf());
    // Rock was off before the freeze, so it stays off.
    EXPECT_FALSE(group->FindChild("Rock")->activeSelf());
    EXPECT_TRUE(group->FindChild("Fence")->activeSelf());
    freezer->MakeMovable();  // only when frozen
    EXPECT_TRUE(group->FindChild("Tree")->activeSelf());

    freezer->MakeStatic();
    EXPECT_EQ(StaticCopies(), 1);
    // A further frame must not freeze the group again after the explicit call.
    Step();
    EXPECT_EQ(StaticCopies(), 1);
}

}  // namespace
