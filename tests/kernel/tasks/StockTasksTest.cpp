/*
 * Tests ready-made tasks by calling DoStart directly, mostly without a task manager. They cover
 * switching the current container, unloading a scene, choosing the language, and skipping work
 * that has been completed before. Because no manager resets the tasks between starts, the tests
 * clear the completed flag themselves where a second result has to be told from the first.
 */
#include "kernel/tasks/StockTasks.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "kernel/KernelComponents.h"
#include "kernel/di/CompositionRoot.h"
#include "kernel/di/InjectionSystem.h"
#include "platform/device/DeviceLocale.h"
#include "platform/text/TestLocalization.h"

using namespace kernel;

namespace {

class StockTasksTest : public testsupport::EngineFixture {
protected:
    // The root member is built before this body runs; the registration only has to come before the
    // first scene is loaded from text.
    StockTasksTest() { RegisterKernelComponents(engine.registry()); }
    // The current container is static and would leak into the next test. This body runs before the
    // root member is destroyed, so the container is let go first.
    ~StockTasksTest() override { InjectionSystem::SetContainer(nullptr); }
    CompositionRoot root{engine};
};

}  // namespace

TEST_F(StockTasksTest, SetSceneContextMakesTheScenesContainerTheCurrentOne) {
    engine.LoadSceneFromText("Game", R"({"objects":[
      {"name":"Context","components":[{"type":"SceneContext"}]},
      {"name":"Set","components":[{"type":"TaskSetSceneContext","sceneContext":"Context"}]},
      {"name":"Unset","components":[{"type":"TaskSetSceneContext"}]}]})",
                             platform::LoadSceneMode::Single);
    auto* task = engine.Find("Set")->GetComponent<TaskSetSceneContext>();
    task->DoStart();
    EXPECT_TRUE(task->completed);
    EXPECT_EQ(InjectionSystem::Container(), engine.Find("Context")->GetComponent<SceneContext>()->container());
    // A task with no scene context does not leave the previous container in place; it clears it.
    engine.Find("Unset")->GetComponent<TaskSetSceneContext>()->DoStart();
    EXPECT_EQ(InjectionSystem::Container(), nullptr);
}

TEST_F(StockTasksTest, UnloadSceneCompletesAtOnceWithoutSuchSceneElseAfterTheUnloadAndCleansUp) {
    engine.LoadSceneFromText("Init", R"({"objects":[
      {"name":"Missing","components":[{"type":"TaskUnloadScene","sceneName":"Nowhere"}]},
      {"name":"Unload","components":[{"type":"TaskUnloadScene","sceneName":"Menu"}]}]})",
                             platform::LoadSceneMode::Single);
    // Loaded additively so that the first scene, which holds the two unloading tasks, stays alive.
    engine.LoadSceneFromText("Menu", R"({"objects":[{"name":"MenuThing"}]})", platform::LoadSceneMode::Additive);
    // Taken after both loads, so that only clean-ups caused by the tasks are counted.
    const int cleanUps = engine.unloadUnusedAssetsCount();

    auto* missing = engine.Find("Missing")->GetComponent<TaskUnloadScene>();
    missing->DoStart();
    EXPECT_TRUE(missing->completed);
    Step(3);
    // With no scene of that name nothing is unloaded, and no clean-up follows even some frames
    // later.
    EXPECT_EQ(engine.unloadUnusedAssetsCount(), cleanUps);

    auto* unload = engine.Find("Unload")->GetComponent<TaskUnloadScene>();
    unload->DoStart();
    EXPECT_FALSE(unload->completed);
    // The unload takes some frames, so the loop waits for the task but gives up after 20, which
    // turns a hang into a failed check.
    for (int i = 0; i < 20 && !unload->completed; ++i) Step();
    EXPECT_TRUE(unload->completed);
    EXPECT_EQ(engine.GetSceneByName("Menu"), nullptr);
    // The clean-up is given two more frames after completion before it is counted.
    Step(2);
    EXPECT_EQ(engine.unloadUnusedAssetsCount(), cleanUps + 1);
}

TEST_F(StockTasksTest, InitLocaleTakesTheForcedLanguageOrTheDevicesAndRunsOnce) {
    platform::TestLocalization texts;
    platform::LocalizationService::Scope useTexts(texts);
    // The device language matters only for the third start: with the forced language disabled,
    // French leads to FR.
    platform::FixedDeviceLocale device("French");
    platform::DeviceLocale::Scope useDevice(device);

    auto& task = *engine.CreateScene("S")->CreateRoot("Locale")->AddComponent<TaskInitLocale>();
    task.kernelSettings = std::make_shared<KernelSettings>();
    // A forced language takes precedence over the device's, so the first two starts switch to DE
    // and ZH_TW although the device is French.
    task.kernelSettings->forcedLanguage = LANGUAGE_CODE::DE;
    task.DoStart();
    task.kernelSettings->forcedLanguage = LANGUAGE_CODE::ZH_TW;
    task.DoStart();
    task.kernelSettings->forcedLanguage = LANGUAGE_CODE::DISABLED;
    task.DoStart();
    EXPECT_EQ(texts.switches, (std::vector<platform::LanguageCode>{
                                  platform::LanguageCode::DE, platform::LanguageCode::ZH_TW, platform::LanguageCode::FR}));
    EXPECT_TRUE(task.completed);
    // The flag does not stop DoStart itself, as the three switches above show; it is for the task
    // manager, which then completes the task without starting its work.
    EXPECT_TRUE(task.dontRunAgain);
}

TEST_F(StockTasksTest, InitLocaleLogsARefusedOrFailedSwitchAndStillCompletes) {
    platform::TestLocalization texts;
    platform::LocalizationService::Scope useTexts(texts);
    auto& task = *engine.CreateScene("S")->CreateRoot("Locale")->AddComponent<TaskInitLocale>();
    // The scripted outcomes cover both ways to fail: a refusal that is reported back and an
    // exception. Both end in a log line and a completed task, so a missing language does not hold
    // up the tasks that wait for this one.
    texts.switchOutcome = platform::TestLocalization::SwitchOutcome::Refuse;
    task.DoStart();
    EXPECT_TRUE(task.completed);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Local localization loading failed"));
    texts.switchOutcome = platform::TestLocalization::SwitchOutcome::Throw;
    // Cleared so that the next check cannot pass on the result of the first start.
    task.completed = false;
    task.DoStart();
    EXPECT_TRUE(task.completed);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Local localization loading exception: scripted switch failure"));
}

namespace {

// Leaves completion to the test, so that starting and completing can be checked apart.
class CountingCacheable : public TaskCacheable {
public:
    int works = 0;
    void DoStartCache() override { ++works; }
};

}  // namespace

TEST_F(StockTasksTest, CacheableWorksOnItsFirstStartOnlyAndCompletesAtOnceAfterwards) {
    auto& task = *engine.CreateScene("S")->CreateRoot("Cache")->AddComponent<CountingCacheable>();
    task.DoStart();
    EXPECT_EQ(task.works, 1);
    EXPECT_FALSE(task.completed);  // the subclass has not completed yet
    task.DoStart();
    // Starting again before completion repeats the work: 1 becomes 2. Only Complete() makes later
    // starts skip it.
    EXPECT_EQ(task.works, 2);
    task.Complete();
    EXPECT_TRUE(task.alreadyCompleted);
    // Clears the state of this run only. The alreadyCompleted flag survives, so the next start
    // completes at once and the work count stays at 2.
    task.completed = false;
    task.DoStart();
    EXPECT_EQ(task.works, 2);
    EXPECT_TRUE(task.completed);
}
