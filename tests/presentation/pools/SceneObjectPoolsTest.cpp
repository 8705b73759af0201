/*
 * Checks how the two scene pools hand out their static instance: the first pool of a kind to load
 * holds it, a later one neither takes it over nor clears it when destroyed, and it becomes null
 * once the holder goes.
 */
#include "presentation/pools/SceneObjectPools.h"

#include "PresentationTestSupport.h"

using namespace platform;
using quorvanta::WidgetPool;
using quorvanta::WorldObjectPool;

class SceneObjectPoolsTest : public testsupport::PresentationFixture {};

TEST_F(SceneObjectPoolsTest, TheFirstPoolOfEachKindIsItsInstanceUntilDestroyed) {
    Scene* scene = Load(R"({"objects": [
        {"name": "World", "components": [{"type": "WorldObjectPool"}]},
        {"name": "World2", "components": [{"type": "WorldObjectPool"}]},
        {"name": "Widgets", "components": [{"type": "WidgetPool"}]}]})");
    auto* world = scene->FindObject("World")->GetComponent<WorldObjectPool>();
    EXPECT_EQ(WorldObjectPool::instance(), world);
    EXPECT_EQ(WidgetPool::instance(), scene->FindObject("Widgets")->GetComponent<WidgetPool>());
    engine.DestroyImmediate(scene->FindObject("World2"));
    EXPECT_EQ(WorldObjectPool::instance(), world) << "another pool going leaves the instance";
    engine.DestroyImmediate(world->gameObject());
    EXPECT_EQ(WorldObjectPool::instance(), nullptr);
    // Loading the empty scene takes down the scene that held the widget pool, so this covers
    // clearing through a scene change rather than a direct destroy.
    Load(R"({"objects": []})");
    EXPECT_EQ(WidgetPool::instance(), nullptr);
}
