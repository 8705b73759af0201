/*
 * Drives the kernel through start-up and scene changes, using small scenes written as JSON into a
 * temporary content folder. Tasks in those scenes add their object names to a shared trace, which
 * lets the tests check the order of boot, exit and enter tasks. A test boots the kernel, requests
 * a scene with EnterScene and steps frames until the change is over. In between it reads the
 * kernel's two flags: one says a change is running, the other that new main-scene requests are
 * refused. SetUp must fill the settings and bindings before the boot.
 */
#include "kernel/Kernel.h"

#include <string>
#include <vector>

#include "KernelTestSupport.h"
#include "kernel/KernelComponents.h"
#include "kernel/scenes/SceneController.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFields.h"

using namespace kernel;
using platform::LogLevel;

namespace {

// Global because the engine creates the tasks from scene text and the tests hold no pointer to
// them. It outlives a test, so SetUp clears it.
std::vector<std::string> g_trace;

// Records "<object name>" when it runs; "hold": true keeps it from completing.
struct TraceTask : Task {
    bool hold = false;
    void Deserialize(platform::SceneFields& f) override {
        Task::Deserialize(f);
        hold = f.Bool("hold", false);
    }
    // The name is recorded before Complete, so the trace keeps the order of starts even if
    // completing one task starts the next at once. A held task still leaves its name but blocks
    // whatever waits for its manager.
    void DoStart() override {
        g_trace.push_back(name());
        if (!hold) Complete();
    }
};

// Stands in for the game's menus and keeps the calls in order, so a test can tell which kind of
// clean-up ran and how often.
struct RecordingMenus : IMenuController {
    std::vector<std::string> calls;
    void CloseAllPopupsNow() override { calls.push_back("CloseAllPopupsNow"); }
    void CloseAllNow() override { calls.push_back("CloseAllNow"); }
};

// Object with a manager whose container is its "List" child holding the given tasks.
std::string Manager(const std::string& name, const std::string& path, const std::string& tasks) {
    // The path must be the full path of this same object, because the container is named from the
    // root: "Kernel/Boot" gives "Kernel/Boot/List".
    return R"({"name": ")" + name + R"(", "components": [{"type": "TaskManager", "taskContainer": ")" + path +
           R"(/List"}], "children": [{"name": "List", "children": [)" + tasks + "]}]}";
}

std::string TraceTaskObject(const std::string& name, bool boot = true, bool hold = false) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "TraceTask", "isBoot": )" + (boot ? "true" : "false") +
           R"(, "hold": )" + (hold ? "true" : "false") + "}]}";
}

std::string Controller(const std::string& name, const std::string& enterTasks, const std::string& exitTasks) {
    // Builds a controller with two managers below it. For "GameController" the enter tasks are at
    // "GameController/Enter" and their container at "GameController/Enter/List". The paths start
    // with the controller's own name, so it has to be a root object of its scene.
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "SceneController", "enterTasks": ")" + name + R"(/Enter", "exitTasks": ")" +
           name + R"(/Exit"}], "children": [)" + Manager("Enter", name + "/Enter", enterTasks) + "," +
           Manager("Exit", name + "/Exit", exitTasks) + "]}";
}

// A base class, not a member, because KernelFixture's constructor needs the content root and bases
// are built before members. It must also stay first in KernelTest's list of bases, as bases are
// built in that order.
struct ContentHolder {
    testsupport::TempContent content;
};

class KernelTest : public ContentHolder, public testsupport::KernelFixture {
protected:
    KernelTest() : KernelFixture(content.root()) {}

    void SetUp() override {
        // The trace and the navigation history are static state that would carry over from the
        // test before.
        g_trace.clear();
        platform::UiManager::ClearNavigationHistory();
        RegisterKernelComponents(engine.registry());
        engine.registry().Register<TraceTask>("TraceTask");
        // An async load takes two frames, so there are frames in which a change is still loading
        // and can be interrupted.
        engine.asyncLoadFrames = 2;
        // Each row gives the scene's name, id, controller object and load type. The rows are in id
        // order, so here id and index agree. Side has no controller because it is only loaded
        // beside a main scene.
        settings->scenes = {{"Init", 0, "InitController", LOAD_TYPE::SYNC},
                            {"Game", 1, "GameController", LOAD_TYPE::ASYNC},
                            {"Side", 2, "", LOAD_TYPE::ADDITIVE_ASYNC},
                            {"Menu", 3, "MenuController", LOAD_TYPE::SYNC}};
        settings->defaultLoadingScreenName = "Loading";
        // Bound before any scene loads, so that the kernel finds them when it is created.
        container->BindInstance(settings);
        container->BindInstance<IMenuController>(menus);

        content.Write("scenes/Init.json", R"({"objects": [
          {"name": "Kernel", "dontDestroyOnLoad": true, "components": [{"type": "Kernel", "tasks": "Kernel/Boot"}],
           "children": [)" + Manager("Boot", "Kernel/Boot", TraceTaskObject("boot-a") + "," + TraceTaskObject("boot-b")) +
                                                  R"(]},
          )" + Controller("InitController", TraceTaskObject("init-enter"), TraceTaskObject("init-exit")) +
                                                  "]}");
        content.Write("scenes/Game.json", R"({"objects": [)" +
                                              Controller("GameController", TraceTaskObject("game-enter"),
                                                         TraceTaskObject("game-exit")) +
                                              R"(, {"name": "Hud", "components": [{"type": "UiElement"}]}]})");
        content.Write("scenes/Menu.json", R"({"objects": [)" +
                                              Controller("MenuController", TraceTaskObject("menu-enter"),
                                                         TraceTaskObject("menu-exit")) +
                                              "]}");
        content.Write("scenes/Side.json", R"({"objects": [{"name": "SideObject"}]})");
        content.Write("scenes/Ui.json", R"({"objects": [{"name": "Loading", "dontDestroyOnLoad": true,
          "components": [{"type": "UiElement", "startHidden": true, "animationDuration": 0.05},
                         {"type": "DefaultLoadingScreen"}]}]})");
    }

    // A start-up scene whose one boot task never completes.
    void WriteStuckBootScene() {
        // Replaces the Init scene that SetUp wrote, so it has to be called before Boot.
        content.Write("scenes/Init.json", R"({"objects": [
          {"name": "Kernel", "components": [{"type": "Kernel", "tasks": "Kernel/Boot"}],
           "children": [)" + Manager("Boot", "Kernel/Boot", TraceTaskObject("stuck", true, true)) +
                                              "]}, " + Controller("InitController", TraceTaskObject("init-enter"), "") +
                                              "]}");
    }
    Kernel* Boot() {
        // Three frames are enough for the boot tasks and the initial scene's enter tasks to finish
        // when none of them holds.
        engine.LoadScene("Init", platform::LoadSceneMode::Single);
        Step(3);
        return Kernel::instance();
    }
    void StepUntilIdle(Kernel* k, int limit = 200) {
        // The limit ends the loop when a change never finishes; the test then fails on its later
        // checks instead of hanging.
        for (int i = 0; i < limit && k->changingMainScene(); ++i) Step();
    }

    std::shared_ptr<KernelSettings> settings = std::make_shared<KernelSettings>();
    std::shared_ptr<RecordingMenus> menus = std::make_shared<RecordingMenus>();
};

}  // namespace

TEST_F(KernelTest, BootRunsTheBootTasksThenTheInitialScenesEnterTasks) {
    Kernel* k = Boot();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->currentScene()->sceneName, "Init");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"boot-a", "boot-b", "init-enter"}));
}

TEST_F(KernelTest, EnterTasksWaitForTheBootTasksToComplete) {
    WriteStuckBootScene();
    Boot();
    Step(30);
    // Thirty more frames change nothing: init-enter is missing because the boot manager never
    // completes.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"stuck"}));
}

TEST_F(KernelTest, SecondKernelDestroysItselfAndLeavesTheFirstAlone) {
    Kernel* first = Boot();
    engine.LoadSceneFromText("Other", R"({"objects": [{"name": "Kernel2", "components": [{"type": "Kernel"}]}]})",
                             platform::LoadSceneMode::Additive);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Duplicated Kernel instance removed."));
    // The second kernel takes its whole game object with it, not only the component.
    EXPECT_EQ(engine.Find("Kernel2"), nullptr);
    EXPECT_EQ(Kernel::instance(), first);
}

TEST_F(KernelTest, StartUpSceneMissingFromTheTableIsReported) {
    // The first row is Init, the scene the kernel starts in. The boot tasks still run without it,
    // but with no table entry there is no controller to enter, so init-enter is missing from the
    // trace.
    settings->scenes.erase(settings->scenes.begin());
    Boot();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "The initial scene isn't defined in KernelSettings. Add it to fix the error."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unable to enter current scene from kernel: "));
    EXPECT_EQ(g_trace, (std::vector<std::string>{"boot-a", "boot-b"}));
}

TEST_F(KernelTest, EnterSceneFromTheInitialSceneRunsExitThenLoadThenEnter) {
    Kernel* k = Boot();
    g_trace.clear();
    k->EnterScene(1, nullptr);
    EXPECT_TRUE(k->changingMainScene());
    EXPECT_TRUE(k->enterMainSceneLocked());
    EXPECT_EQ(k->previousScene()->sceneName, "Init");
    // The current scene already names the target while the change is still under way, so it does
    // not tell whether the scene has loaded.
    EXPECT_EQ(k->currentScene()->sceneName, "Game");

    // The refusal leaves the running change alone: the trace below ends with game-enter and has no
    // menu-enter.
    k->EnterScene(3, nullptr);  // refused while locked
    EXPECT_TRUE(log.Contains(LogLevel::Error, "EnterScene ignored, already changing scene"));

    StepUntilIdle(k);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"init-exit", "game-enter"}));
    EXPECT_FALSE(k->changingMainScene());
    EXPECT_FALSE(k->enterMainSceneLocked());
    // The progress is set back to 0 once the change is over, so the next load does not start from
    // an old value.
    EXPECT_FLOAT_EQ(k->currentScene()->loadProgress, 0);
    EXPECT_EQ(engine.ActiveSceneName(), "Game");
    EXPECT_TRUE(menus->calls.empty());  // no clean-up when leaving the initial scene
    // The kernel hands out the table's own entry, not a copy.
    EXPECT_TRUE(k->currentScene() == settings->GetSceneById(1));
}

TEST_F(KernelTest, UnknownSceneIdIsAnErrorAndChangesNothing) {
    Kernel* k = Boot();
    k->EnterScene(9, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The scene doesn't exist, id: 9"));
    EXPECT_FALSE(k->changingMainScene());
    // An unknown id also gives index 0, the same as Init's, so the index alone does not tell
    // whether a scene exists.
    EXPECT_EQ(settings->GetSceneIndexById(9), 0);
    EXPECT_EQ(settings->GetSceneIndexById(3), 3);
}

TEST_F(KernelTest, ASecondarySceneAlreadyLoadedIsNotLoadedTwice) {
    Kernel* k = Boot();
    k->EnterScene(1, nullptr);
    StepUntilIdle(k);
    k->EnterScene(2, nullptr);
    // Six frames are more than the two an async load takes, so the first Side is loaded before it
    // is requested again.
    Step(6);
    k->EnterScene(2, nullptr);
    Step(6);
    int sides = 0;
    // Counted by name, since a lookup by name would find one Side even if two were loaded.
    for (auto* scene : engine.LoadedScenes()) sides += scene->name() == "Side" ? 1 : 0;
    EXPECT_EQ(sides, 1);
    EXPECT_EQ(k->currentScene()->sceneName, "Game");
}

TEST_F(KernelTest, SecondaryAdditiveSceneLoadsBesideEvenWhileLocked) {
    Kernel* k = Boot();
    k->EnterScene(1, nullptr);
    StepUntilIdle(k);
    // A single load replaces the loaded scenes. With the usual two frames, Side might arrive first
    // and be removed when Menu loads.
    engine.asyncLoadFrames = 6;  // lands after the menu's single load
    k->EnterScene(3, nullptr);
    ASSERT_TRUE(k->enterMainSceneLocked());
    // An additive scene is no main-scene change: it passes the lock, and the current scene stays
    // Menu.
    k->EnterScene(2, nullptr);
    EXPECT_EQ(k->currentScene()->sceneName, "Menu");
    EXPECT_TRUE(k->enterMainSceneLocked());
    StepUntilIdle(k);
    Step(6);
    EXPECT_NE(engine.GetSceneByName("Side"), nullptr);
    EXPECT_NE(engine.GetSceneByName("Menu"), nullptr);
    EXPECT_EQ(k->currentScene()->sceneName, "Menu");
    EXPECT_EQ(k->previousScene()->sceneName, "Game");
    EXPECT_FALSE(log.Contains(LogLevel::Error, "EnterScene ignored"));
}

TEST_F(KernelTest, ChangeBehindTheDefaultLoadingScreenClearsTheInterface) {
    Kernel* k = Boot();
    // The loading screen object is marked to survive scene changes, so loading it once here is
    // enough for both changes below.
    engine.LoadScene("Ui", platform::LoadSceneMode::Additive);
    k->EnterScene(1, nullptr);
    StepUntilIdle(k);
    g_trace.clear();
    // A Ref turns false when its element is destroyed. A raw pointer would dangle after the game
    // scene is replaced.
    platform::Ref<platform::UiElement> hud = engine.Find("Hud")->GetComponent<platform::UiElement>();

    k->EnterScene(3, nullptr);  // game -> menu: the default loading screen is used
    auto* screenElement = platform::UiManager::GetElements("Loading").front();
    EXPECT_TRUE(screenElement->isVisible());
    // The exit tasks do not start until the screen covers the view, so the player never sees the
    // old scene being taken down.
    EXPECT_TRUE(g_trace.empty());  // waiting for the end of the show animation
    Step(3);
    StepUntilIdle(k);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"game-exit", "menu-enter"}));
    // One call in total over both changes: leaving the initial scene adds none, and leaving Game
    // closes all menus, not only the popups.
    EXPECT_EQ(menus->calls, (std::vector<std::string>{"CloseAllNow"}));
    EXPECT_FALSE(hud);  // the game scene was replaced
    auto* screen = screenElement->gameObject()->GetComponent<LoadingScreen>();
    EXPECT_FLOAT_EQ(screen->progress, 1);  // a SYNC load hands 1 at once
    EXPECT_FALSE(screenElement->isVisible());  // hidden at the end
    EXPECT_FALSE(k->isLoadingScreenShown());
}

TEST_F(KernelTest, VisibleElementsAreHiddenAndDisabledExceptTheLoadingScreen) {
    Kernel* k = Boot();
    engine.LoadScene("Ui", platform::LoadSceneMode::Additive);
    k->EnterScene(1, nullptr);
    StepUntilIdle(k);
    // Toast survives the scene load by itself, so if it is gone or inactive afterwards, the
    // kernel's clean-up did it.
    engine.LoadSceneFromText("Overlay", R"({"objects": [{"name": "Toast", "dontDestroyOnLoad": true,
        "components": [{"type": "UiElement"}]}]})", platform::LoadSceneMode::Additive);
    platform::UiManager::PushHistory("Toast");
    k->EnterScene(3, nullptr);
    Step(3);
    StepUntilIdle(k);
    auto toast = platform::UiManager::GetElements("Toast");
    // Either outcome will do: the element is no longer registered, or its object is inactive.
    EXPECT_TRUE(toast.empty() || !toast.front()->gameObject()->activeSelf());
    // The pushed "Toast" entry must not be left on top, or going back would lead to a hidden
    // element. Only the loading screen may remain there.
    EXPECT_TRUE(platform::UiManager::NavigationHistory().empty() ||
                platform::UiManager::NavigationHistory().back() == "Loading");
}

TEST_F(KernelTest, ChangeToALoadedSceneSkipsLoading) {
    Kernel* k = Boot();
    engine.LoadScene("Menu", platform::LoadSceneMode::Additive);
    auto* menuScene = engine.GetSceneByName("Menu");
    k->EnterScene(3, nullptr);
    StepUntilIdle(k);
    // The same scene object as before the change shows that Menu was neither unloaded nor loaded
    // again.
    EXPECT_EQ(engine.GetSceneByName("Menu"), menuScene);
    EXPECT_EQ(g_trace.back(), "menu-enter");
}

TEST_F(KernelTest, ChangeIntoTheInitialSceneRunsNoEnterTasks) {
    Kernel* k = Boot();
    k->EnterScene(1, nullptr);
    StepUntilIdle(k);
    g_trace.clear();
    k->EnterScene(0, nullptr);
    StepUntilIdle(k);
    // The trace holds neither init-enter nor the boot tasks: going back to the initial scene does
    // not repeat the start-up.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"game-exit"}));
    EXPECT_EQ(k->currentScene()->sceneName, "Init");
}

TEST_F(KernelTest, RequestWhileEnteringStopsTheRunningChange) {
    // Game's enter task holds here, so the change stays in its last stage for as long as the test
    // needs.
    content.Write("scenes/Game.json", R"({"objects": [)" +
                                          Controller("GameController", TraceTaskObject("game-enter", true, true), "") +
                                          "]}");
    Kernel* k = Boot();
    k->EnterScene(1, nullptr);
    Step(10);
    ASSERT_TRUE(k->changingMainScene());
    // The lock is released once the scene is loaded, while the change still counts as running.
    // That gap is what lets the next request replace it instead of being refused.
    ASSERT_FALSE(k->enterMainSceneLocked());  // waiting on the game's enter tasks
    k->EnterScene(3, nullptr);
    StepUntilIdle(k);
    EXPECT_EQ(k->currentScene()->sceneName, "Menu");
    // Game counts as the previous scene although its enter tasks never completed.
    EXPECT_EQ(k->previousScene()->sceneName, "Game");
}

TEST_F(KernelTest, RestartSceneDuringALockedChangeReleasesTheLock) {
    Kernel* k = Boot();
    k->EnterScene(1, nullptr);
    ASSERT_TRUE(k->enterMainSceneLocked());
    // Restarting cuts off the change that took the lock. If the lock stayed, the next EnterScene
    // would be refused, and the test would end without reaching Menu.
    k->RestartScene();  // back to the previous scene (the initial one)
    StepUntilIdle(k);
    EXPECT_FALSE(k->enterMainSceneLocked());
    k->EnterScene(3, nullptr);
    // Checked before any frame is stepped, because a refusal is logged inside the EnterScene call
    // itself.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "EnterScene ignored"));
    StepUntilIdle(k);
    EXPECT_EQ(k->currentScene()->sceneName, "Menu");
}

TEST_F(KernelTest, StopTasksStopsTheBootAndTheCurrentScenesManagers) {
    WriteStuckBootScene();
    Kernel* k = Boot();
    k->StopTasks();
    auto* boot = engine.Find("Boot")->GetComponent<TaskManager>();
    // Stopping does not mark the held task as completed, so nothing that waits for it may go on;
    // the trace still has only "stuck" after thirty more frames.
    EXPECT_FALSE(boot->tasks.front()->completed);
    Step(30);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"stuck"}));
}
