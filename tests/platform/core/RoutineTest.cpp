/*
 * Checks the coroutines that components run: when they resume, what each wait does and how they
 * end. The fixture builds a scene with one object carrying a Recorder, routines push words into
 * the shared trace, and Step advances the engine by frames. A routine's first stretch runs inside
 * StartRoutine, so expectations placed before the first Step cover the code up to its first wait.
 */
#include "platform/core/Routine.h"

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

struct Recorder : Component {
    explicit Recorder(std::vector<std::string>& t) : trace(t) {}
    // Refers to the fixture's vector, so the record can still be read through the fixture after
    // the component is destroyed.
    std::vector<std::string>& trace;
};

class RoutineTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        scene = engine.CreateScene("Test");
        object = scene->CreateRoot("Obj");
        rec = object->AddComponent<Recorder>(trace);
    }
    std::vector<std::string> trace;
    Scene* scene = nullptr;
    GameObject* object = nullptr;
    Recorder* rec = nullptr;
};

// Leaves n + 1 entries over n waits: with n = 2, "frame 0" at the start, "frame 1" after one step
// and "end" after two.
Routine Frames(Recorder* r, int n) {
    for (int i = 0; i < n; ++i) {
        r->trace.push_back("frame " + std::to_string(i));
        co_await NextFrame();
    }
    r->trace.push_back("end");
}

Routine Inner(Recorder* r) {
    r->trace.push_back("inner start");
    co_await NextFrame();
    r->trace.push_back("inner end");
}

Routine Outer(Recorder* r) {
    r->trace.push_back("outer start");
    // Awaiting a routine starts it at once, and its end resumes this one within the same frame.
    co_await Inner(r);
    r->trace.push_back("outer end");
}

// Throws only after a wait, so the error arises while a frame resumes the routine and not inside
// StartRoutine.
Routine Thrower(Recorder* r) {
    r->trace.push_back("before");
    co_await NextFrame();
    throw std::runtime_error("boom");
}

Routine CatchesNested(Recorder* r) {
    try {
        // An error in the awaited routine is thrown again here, where an ordinary catch can take
        // it.
        co_await Thrower(r);
    } catch (const std::exception& e) {
        r->trace.push_back(std::string("caught ") + e.what());
    }
}

}  // namespace

TEST_F(RoutineTest, RunsAtOnceUpToFirstWaitThenOncePerFrame) {
    rec->StartRoutine(Frames(rec, 2));
    EXPECT_EQ(trace, (std::vector<std::string>{"frame 0"}));
    Step();
    EXPECT_EQ(rec->trace.back(), "frame 1");
    Step();
    EXPECT_EQ(rec->trace.back(), "end");
}

TEST_F(RoutineTest, NestedRoutineResumesOuterInTheFrameItEnds) {
    auto h = rec->StartRoutine(Outer(rec));
    EXPECT_EQ(rec->trace, (std::vector<std::string>{"outer start", "inner start"}));
    EXPECT_TRUE(h.IsRunning());
    Step();
    EXPECT_EQ(rec->trace, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitSecondsNeverResumesInTheSameFrameAndFollowsGameTime) {
    int resumed = -1;
    // The captures live in the lambda object and not in the coroutine's frame, so body has to stay
    // alive until the routine has ended. A temporary lambda would leave the captures dangling
    // after the first wait.
    auto body = [&]() -> Routine {
        co_await WaitSeconds(0.05);
        resumed = static_cast<int>(engine.frameCount());
    };
    rec->StartRoutine(body());
    // Two frames make about 0.033 s, still short of 0.05.
    Step(2);
    EXPECT_EQ(resumed, -1);
    Step();  // 3 frames of 1/60 s = 0.05 s
    EXPECT_EQ(resumed, 3);
}

TEST_F(RoutineTest, ZeroSecondWaitStillTakesAFrame) {
    bool resumed = false;
    auto body = [&]() -> Routine {
        co_await WaitSeconds(0);
        resumed = true;
    };
    rec->StartRoutine(body());
    EXPECT_FALSE(resumed);
    Step();
    EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, WaitUntilTestsAtOnceThenEveryFrame) {
    bool flag = true;
    int passes = 0;
    auto body = [&]() -> Routine {
        // The flag is already true, so this wait takes no frame and passes is 1 before any Step.
        // Clearing the flag then holds the second wait.
        co_await WaitUntil([&] { return flag; });
        ++passes;
        flag = false;
        co_await WaitUntil([&] { return flag; });
        ++passes;
    };
    rec->StartRoutine(body());
    EXPECT_EQ(passes, 1);
    Step(3);
    EXPECT_EQ(passes, 1);
    flag = true;
    Step();
    EXPECT_EQ(passes, 2);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterUpdatesOfTheSameFrame) {
    struct Updater : Component {
        std::vector<std::string>* trace;
        void Update() override { trace->push_back("update"); }
    };
    auto* u = object->AddComponent<Updater>();
    // Has to be set before the first Step, since Update writes through this pointer.
    u->trace = &rec->trace;
    auto body = [&]() -> Routine {
        co_await NextFrame();
        rec->trace.push_back("routine");
        co_await EndOfFrame();
        rec->trace.push_back("end of frame");
    };
    rec->StartRoutine(body());
    Step();
    // Shows the order within one frame: updates, then routines waiting for the next frame, then
    // those waiting for its end.
    EXPECT_EQ(rec->trace, (std::vector<std::string>{"update", "routine", "end of frame"}));
}

TEST_F(RoutineTest, StopAndDestroyEndTheRoutine) {
    auto h = rec->StartRoutine(Frames(rec, 10));
    rec->StopRoutine(h);
    Step();
    // The single entry is the "frame 0" written inside StartRoutine; the stopped routine adds
    // nothing.
    EXPECT_EQ(rec->trace.size(), 1u);

    auto h2 = rec->StartRoutine(Frames(rec, 10));
    engine.Destroy(object);
    Step();  // destroyed at the end of this frame, after one more resume
    // Counted after the frame of the destruction, which may still add an entry; the frames that
    // follow must not.
    size_t n = trace.size();
    EXPECT_FALSE(h2.IsRunning());
    Step(3);
    EXPECT_EQ(trace.size(), n);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndDestroyItsOwnObject) {
    // Assigned only when StartRoutine returns, so the routine waits a frame before it uses the
    // handle to stop itself.
    RoutineHandle self;
    auto body = [&]() -> Routine {
        co_await NextFrame();
        rec->StopRoutine(self);
        rec->trace.push_back("after stop");  // runs until the next wait
        co_await NextFrame();
        rec->trace.push_back("never");
    };
    self = rec->StartRoutine(body());
    Step(3);
    EXPECT_EQ(rec->trace, (std::vector<std::string>{"after stop"}));

    auto killer = [&]() -> Routine {
        // Runs before the first wait, so the object is destroyed while StartRoutine is still on
        // the call stack.
        engine.DestroyImmediate(object);
        co_await NextFrame();
    };
    rec->StartRoutine(killer());
    EXPECT_FALSE(Ref<GameObject>(object));
    Step();
}

TEST_F(RoutineTest, ErrorsEndTheRoutineWithALogOrReachTheAwaitingParent) {
    rec->StartRoutine(Thrower(rec));
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ended with an error: boom"));

    // Removes the "before" left by the first routine, as the comparison below is exact.
    rec->trace.clear();
    rec->StartRoutine(CatchesNested(rec));
    Step();
    EXPECT_EQ(rec->trace, (std::vector<std::string>{"before", "caught boom"}));
}

TEST_F(RoutineTest, InactiveObjectStopsRoutinesAndRefusesNewOnes) {
    auto h = rec->StartRoutine(Frames(rec, 10));
    object->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    auto h2 = rec->StartRoutine(Frames(rec, 10));
    // A refused start still returns a handle that can be asked, and it reports not running.
    EXPECT_FALSE(h2.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, WaitsMayCaptureOwningValues) {
    auto owned = std::make_shared<int>(0);
    std::weak_ptr<int> watch = owned;
    auto body = [&]() -> Routine {
        // The condition holds its own copy of the shared pointer, and the wait is a named variable
        // that is awaited afterwards, so the copy passes through more than one owner.
        auto started = WaitUntil([owned] { return *owned > 0; });
        co_await started;
        auto finished = WaitWhile([owned] { return *owned < 2; });
        co_await finished;
        rec->trace.push_back("done");
    };
    rec->StartRoutine(body());
    // With 0 the first wait holds. The value 1 ends it and enters the second, which holds because
    // 1 < 2, and 2 ends that one.
    Step();
    *owned = 1;
    Step();
    *owned = 2;
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"done"}));
    EXPECT_EQ(owned.use_count(), 1);  // the waits released their copies once each
}
