/*
 * Runs the pool-filling task over its three sources: a template object in the scene, templates
 * named by path, and a folder of templates. The task is started by a direct call, and the results
 * are read from the pool object its "pool" field points to.
 */
#include "presentation/pools/TaskLoadObjectPool.h"

#include "PresentationTestSupport.h"

using namespace platform;

class TaskLoadObjectPoolTest : public testsupport::PresentationFixture {};

TEST_F(TaskLoadObjectPoolTest, FillsThePoolFromTheSceneByPathAndByFolderOnce) {
    content.Write("templates/Fx/FX_Spark.json", R"({"name": "FX_Spark"})");
    content.Write("templates/Fx/FX_Smoke.json", R"({"name": "FX_Smoke"})");
    content.Write("templates/Widgets/FlyingGoldWidget.json", R"({"name": "FlyingGoldWidget"})");
    Scene* scene = Load(R"({"objects": [
        {"name": "Pool", "components": [{"type": "quorvanta.ObjectPool"}]},
        {"name": "Loader", "components": [{"type": "TaskLoadObjectPool", "pool": "Pool",
            "pooledTemplateModels": [{"objectTemplate": "T/Mayor", "minimumCount": 2}],
            "pooledTemplateNameModels": [{"templateName": "Widgets/FlyingGoldWidget", "minimumCount": 3},
                                         {"templateName": "Widgets/Nothing"}],
            "pooledTemplateTypes": [{"templateName": "Fx", "minimumCount": 1}]}]},
        {"name": "T", "active": false, "children": [{"name": "Mayor"}]}]})");
    Step();
    auto* pool = scene->FindObject("Pool")->GetComponent<quorvanta::ObjectPool>();
    auto* task = scene->FindObject("Loader")->GetComponent<quorvanta::TaskLoadObjectPool>();
    task->DoStart();
    EXPECT_TRUE(task->completed);
    EXPECT_TRUE(task->dontRunAgain);
    // Ids follow the order of the lists: scene object first, then named paths, then the folder.
    // The folder's templates come sorted by name, so FX_Smoke gets 2 although FX_Spark was written
    // first. The path without a template uses up no id.
    EXPECT_EQ(pool->objectNames,
              (std::map<std::string, int>{{"Mayor", 0}, {"FlyingGoldWidget", 1}, {"FX_Smoke", 2}, {"FX_Spark", 3}}));
    EXPECT_EQ(pool->objects[0].size(), 2u);
    EXPECT_EQ(pool->objects[1].size(), 3u);
    EXPECT_EQ(pool->objects[3].size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TaskLoadObjectPool 'Loader': no template at 'Widgets/Nothing'"));
}
