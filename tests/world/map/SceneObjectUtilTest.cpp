// Components found by layer.
#include "world/map/SceneObjectUtil.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshShape.h"

namespace {

using quorvanta::SceneObjectUtil;

TEST(SceneObjectUtilTest, FindsTheLiveComponentsOnALayerAndNoneWhenThereAreNone) {
    platform::Engine engine;
    auto* scene = engine.CreateScene("Map");
    auto* a = scene->CreateRoot("A");
    a->layer = "Gameplay";
    auto* shapeA = a->AddComponent<platform::MeshShape>();
    // B has the right component but not the layer, so it must be left out. Only A and C count,
    // which gives 2.
    auto* b = scene->CreateRoot("B");
    b->AddComponent<platform::MeshShape>();
    auto* c = scene->CreateRoot("C");
    c->layer = "Gameplay";
    c->AddComponent<platform::MeshShape>();

    auto found = SceneObjectUtil::FindSceneObjectsWithLayer<platform::MeshShape>("Gameplay");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), 2u);
    EXPECT_EQ(found->front(), shapeA);
    // Immediate destruction takes effect within the call, so the next search finds one shape with
    // no frame stepped.
    engine.DestroyImmediate(c);
    EXPECT_EQ(SceneObjectUtil::FindSceneObjectsWithLayer<platform::MeshShape>("Gameplay")->size(), 1u);
    // Without a match the result itself tests false instead of holding an empty list, so callers
    // must check it before using it.
    EXPECT_FALSE(SceneObjectUtil::FindSceneObjectsWithLayer<platform::Camera>("Gameplay"));
    EXPECT_FALSE(SceneObjectUtil::FindSceneObjectsWithLayer<platform::MeshShape>("Water"));
}

}  // namespace
