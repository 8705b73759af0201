/*
 * Checks the engine's clock, the order of component hooks, when destroyed objects vanish, lookup
 * by name, frame callbacks and services. Hooks components append a line to a trace for each
 * lifecycle call, reaching it through a global pointer that the fixture sets. The tests act, step
 * frames and compare the trace, clearing it where only the later lines matter.
 */
#include "platform/core/Engine.h"

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace platform;

namespace {

// Points at the running test's trace. Global because the engine calls the hooks, which have no
// link to the test; while it is null, Note writes nothing.
std::vector<std::string>* g_trace = nullptr;

struct Hooks : Component {
    explicit Hooks(std::string t) : tag(std::move(t)) {}
    std::string tag;
    void Note(const std::string& what) {
        if (g_trace) g_trace->push_back(tag + what);
    }
    void Awake() override { Note(" awake"); }
    void OnEnable() override { Note(" enable"); }
    void Start() override { Note(" start"); }
    void Update() override { Note(" update"); }
    void OnDisable() override { Note(" disable"); }
    void OnDestroy() override { Note(" destroy"); }
    void OnApplicationPause(bool p) override { Note((p ? " pause" : " resume")); }
    void OnApplicationQuit() override { Note(" quit"); }
};

class EngineTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { g_trace = &trace; }
    // The base fixture is destroyed after this class's members, so hooks that fire during its
    // teardown would push into a dead vector if the pointer were still set.
    ~EngineTest() override { g_trace = nullptr; }
    Hooks* Make(GameObject* o, const std::string& tag) { return o->AddComponent<Hooks>(tag); }
    std::vector<std::string> trace;
};

}  // namespace

TEST_F(EngineTest, TimeAdvancesByTheFixedStepAndTimeScale) {
    Step(60);
    EXPECT_NEAR(engine.time(), 1.0, 1e-5);
    EXPECT_EQ(engine.frameCount(), 60);
    // Scales time() alone: the next 60 steps add 0.5 to it, giving 1.5, while the unscaled and
    // real-time clocks add a full second and reach 2.
    engine.timeScale = 0.5f;
    Step(60);
    EXPECT_NEAR(engine.time(), 1.5, 1e-5);
    EXPECT_NEAR(engine.unscaledTime(), 2.0, 1e-5);
    EXPECT_NEAR(engine.realtimeSinceStartup(), 2.0, 1e-5);
}

TEST_F(EngineTest, LifecycleHooksRunInOrder) {
    auto* scene = engine.CreateScene("S");
    auto* o = scene->CreateRoot("A");
    Make(o, "a");
    // Awake and enable run inside AddComponent, while start waits for the first step and comes
    // just before the first update.
    EXPECT_EQ(trace, (std::vector<std::string>{"a awake", "a enable"}));
    Step(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a awake", "a enable", "a start", "a update", "a update"}));
    trace.clear();
    o->SetActive(false);
    // Leaves no line in the trace, since an inactive object is not updated.
    Step();
    o->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"a disable", "a enable"}));
    trace.clear();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    engine.Quit();
    EXPECT_EQ(trace, (std::vector<std::string>{"a pause", "a resume", "a quit"}));
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadAbsent) {
    auto* scene = engine.CreateScene("S");
    auto* parent = scene->CreateRoot("P");
    auto* child = parent->CreateChild("C");
    Make(child, "c");
    Ref<GameObject> ref(child);
    // Destroying the parent takes the child along: it is the child's handle and hook that are
    // checked below.
    engine.Destroy(parent);
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(trace.back(), "c destroy");
    EXPECT_TRUE(scene->rootObjects().empty());

    auto* other = scene->CreateRoot("O");
    Ref<GameObject> otherRef(other);
    engine.DestroyImmediate(other);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(engine.Find("O"), nullptr);
}

TEST_F(EngineTest, StaleHandleToAReusedSlotStaysAbsent) {
    auto* scene = engine.CreateScene("S");
    Ref<GameObject> old(scene->CreateRoot("Old"));
    engine.DestroyImmediate(old.Get());
    Step();
    auto* fresh = scene->CreateRoot("Fresh");  // may take the freed slot
    // If Fresh took the slot, the old handle must still tell the two objects apart instead of
    // pointing at the new one.
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(EngineTest, FindSeesOnlyActiveObjectsOfLoadedScenes) {
    auto* scene = engine.CreateScene("S");
    auto* a = scene->CreateRoot("A");
    a->CreateChild("Deep");
    EXPECT_EQ(engine.Find("Deep"), a->GetChild(0));
    // Deep itself stays active; it is no longer found because its parent is inactive.
    a->SetActive(false);
    EXPECT_EQ(engine.Find("Deep"), nullptr);
}

TEST_F(EngineTest, FrameCallbacksRunAtTheirFixedPointsOfTheFrame) {
    auto* hooks = Make(engine.CreateScene("S")->CreateRoot("A"), "A");
    int input = engine.AddFrameCallback(Engine::FramePhase::Input, [&] { trace.push_back("input"); });
    // Registers a callback while its own phase is running. Each run adds one more, which waits a
    // frame: the first trace has no late, and the second has one, not two.
    engine.AddFrameCallback(Engine::FramePhase::Tweens, [&] {
        trace.push_back("tweens");
        engine.AddFrameCallback(Engine::FramePhase::Tweens, [&] { trace.push_back("late"); });
    });
    // The trace is a parameter and not a capture because the lambda is a temporary, gone before
    // the coroutine resumes. Parameters are kept in the coroutine's own frame.
    hooks->StartRoutine([](std::vector<std::string>& t) -> Routine {
        co_await NextFrame();
        t.push_back("routine");
    }(trace));
    trace.clear();
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"A start", "input", "A update", "routine", "tweens"}));
    engine.RemoveFrameCallback(input);
    trace.clear();
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"A update", "tweens", "late"})) << "added ones start next frame";
}

TEST_F(EngineTest, ServicesLiveOncePerEngine) {
    struct Counter {
        int value = 0;
    };
    engine.Service<Counter>().value = 3;
    EXPECT_EQ(engine.Service<Counter>().value, 3);
    // Gets its own Counter on first use, starting at 0, while the 3 stays with the fixture's
    // engine.
    Engine other;
    EXPECT_EQ(other.Service<Counter>().value, 0);
}
