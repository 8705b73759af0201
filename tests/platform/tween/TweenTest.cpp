/*
 * Drives tweens and sequences frame by frame through the engine and compares the animated values
 * with what the elapsed time should give. Tweens read and write the fixture's x through callbacks,
 * while their events append to trace, so a test can check both the value and the order of events.
 * Step(n) runs n frames of 1/60 s, which is how the frame counts follow from the durations: a 0.5
 * s tween takes 30. Later tests build sequences out of such tweens, replay kept ones and provoke
 * misuse errors.
 */
#include "platform/tween/Tween.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "ExpectMisuse.h"
#include "TestSupport.h"
#include "platform/scene/Scene.h"

using namespace platform;
using testsupport::kFrame;

namespace {

class TweenTest : public testsupport::EngineFixture {
protected:
    // No start value is passed: the tween reads x through the getter when it starts, so a test
    // sets x beforehand to choose where it begins. The linear curve makes the expected values
    // plain fractions of the duration.
    Tween Linear(float to, float duration) {
        return Tweens::To([this] { return x; }, [this](float v) { x = v; }, to, duration).SetEase(Ease::Linear);
    }
    float x = 0;
    std::vector<std::string> trace;
};

}  // namespace

TEST_F(TweenTest, EasesToTheEndOverItsDurationThenCompletesAndDies) {
    Tween t = Linear(1, 0.5f).OnComplete([this] { trace.push_back("complete"); });
    Step(15);
    EXPECT_NEAR(x, 0.5f, 1e-4);
    EXPECT_TRUE(t.IsPlaying());
    // Brings the total to 29 of the 30 frames, so OnComplete must not have run yet; the single
    // Step below is the one that ends it.
    Step(14);
    EXPECT_TRUE(trace.empty());
    Step();
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"complete"}));
    EXPECT_FALSE(t.IsActive());
    // Frames after the end must not raise OnComplete a second time.
    Step(5);
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayComesFirstAndTheStartValueIsReadAfterIt) {
    Linear(10, 0.1f).SetDelay(0.1f).OnStart([this] { trace.push_back("start at " + std::to_string(int(x))); });
    Step(3);
    x = 4;  // changed during the delay: the tween starts from here
    // Frame six ends the 0.1 s delay. OnStart runs in it and the start value is taken, but x
    // doesn't move until the next frame.
    Step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"start at 4"}));
    EXPECT_FLOAT_EQ(x, 4);
    // One frame covers a sixth of the way from 4 to 10, so x becomes 5. Had the start been read at
    // creation, it would be 0 + 10/6, about 1.67.
    Step();
    EXPECT_NEAR(x, 5, 1e-3) << "one frame of a 6-frame tween";
    Step(5);
    EXPECT_FLOAT_EQ(x, 10);
}

TEST_F(TweenTest, TweensMadeInAFrameStartTheFrameAfter) {
    struct Maker : Component {
        TweenTest* test = nullptr;
        std::function<void()> make;
        void Update() override {
            // Emptying make before the call lets it run once only, so later frames don't create
            // more tweens.
            if (make) std::exchange(make, nullptr)();
        }
    };
    auto* maker = engine.CreateScene("S")->CreateRoot("M")->AddComponent<Maker>();
    maker->make = [this] { Linear(1, 2 * kFrame); };
    // The tween is made inside this frame's Update and must not advance in it. The next Step is
    // the first of its two frames and takes x to 0.5.
    Step();
    EXPECT_FLOAT_EQ(x, 0);
    Step();
    EXPECT_NEAR(x, 0.5f, 1e-4);
}

TEST_F(TweenTest, PauseKillAndCompleteControlIt) {
    Tween t = Linear(1, 1).OnComplete([this] { trace.push_back("complete"); }).OnKill([this] {
        trace.push_back("kill");
    });
    Step(6);
    t.Pause();
    float paused = x;
    Step(10);
    EXPECT_FLOAT_EQ(x, paused);
    t.Play();
    Step();
    EXPECT_GT(x, paused);
    // Passing true finishes the tween before killing it: x jumps to its end value, then OnComplete
    // runs, then OnKill.
    t.Kill(true);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"complete", "kill"}));

    Tween u = Linear(5, 1).OnComplete([this] { trace.push_back("u complete"); });
    // Without the argument the tween stops where it is and OnComplete is skipped, so x stays at 1
    // and trace keeps its two entries.
    u.Kill();
    Step(100);
    EXPECT_FLOAT_EQ(x, 1) << "a killed tween changes nothing";
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(TweenTest, GameTimeScaleStopsItUnlessOnUnscaledTime) {
    float y = 0;
    Linear(1, 0.5f);
    Tweens::Value(0, 1, 0.5f, [&](float v) { y = v; }).SetEase(Ease::Linear).SetUnscaledTime(true);
    // Stops scaled time only. The tween on x gets no time at all, while y still covers 15 of its
    // 30 frames.
    engine.timeScale = 0;
    Step(15);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_NEAR(y, 0.5f, 1e-4);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        float afterOneAndAHalfLoops;
    } cases[] = {{LoopType::Restart, 0.5f}, {LoopType::Yoyo, 0.5f}};
    for (const auto& c : cases) {
        // Each tween starts from the current x, so what the previous case left behind must be
        // cleared.
        x = 0;
        int completes = 0;
        Tween t = Linear(1, 0.5f).SetLoops(2, c.type).OnComplete([&] { ++completes; });
        // 45 frames are one and a half passes of 30. Restart is halfway up again and Yoyo halfway
        // back down, so both read 0.5; only the end of the second pass tells them apart, at 1 and
        // 0.
        Step(45);
        EXPECT_NEAR(x, c.afterOneAndAHalfLoops, 1e-3);
        Step(15);
        EXPECT_FLOAT_EQ(x, c.type == LoopType::Yoyo ? 0.0f : 1.0f);
        // OnComplete belongs to the whole run and not to each loop.
        EXPECT_EQ(completes, 1);
    }
    x = 0;
    // A count of -1 has no last loop: after 600 frames, or 20 passes, it is still playing and has
    // to be killed by hand.
    Tween forever = Linear(1, 0.5f).SetLoops(-1);
    Step(600);
    EXPECT_TRUE(forever.IsPlaying());
    forever.Kill();
}

TEST_F(TweenTest, TargetDestroyedKillsItSilently) {
    auto* object = engine.CreateScene("S")->CreateRoot("Target");
    Tween t = Linear(1, 0.5f).SetTarget(object).OnComplete([this] { trace.push_back("complete"); }).OnKill([this] {
        trace.push_back("kill");
    });
    Step(5);
    engine.DestroyImmediate(object);
    // The tween is gone after the next frame, with neither OnComplete nor OnKill called, since
    // trace stays empty.
    Step();
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(trace.empty());

    auto* other = engine.CreateScene("T")->CreateRoot("Other");
    Linear(1, 1).SetTarget(other);
    Linear(1, 1).SetTarget(other);
    // Killing by target ends both tweens tied to the object and returns how many there were.
    EXPECT_EQ(Tweens::Kill(other), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SequencePlaysStepsOneAfterAnotherAndCallbacksInOrder) {
    // Refill two icons one after the other, each followed by a wait and an
    // effect, then a final wait.
    float fills[2] = {0.5f, 0.75f};
    Sequence s = Tweens::MakeSequence();
    for (int i = 0; i < 2; ++i) {
        // The fill time depends on what is missing. Icon 0 lacks 0.5 and takes 0.1 s, or 6 frames;
        // icon 1 lacks 0.25 and takes 0.05 s, or 3 frames. Each wait is as long as its fill.
        float missing = 1 - fills[i];
        // The lambdas run in later frames, after the loop has ended, so i is captured by value.
        s.Append(Tweens::To([&fills, i] { return fills[i]; }, [&fills, i](float v) { fills[i] = v; }, 1, missing / 5)
                     .SetEase(Ease::Linear));
        s.AppendInterval(missing / 5);
        s.AppendCallback([this, i] { trace.push_back("fx " + std::to_string(i)); });
    }
    s.AppendInterval(0.2f);
    s.OnComplete([this] { trace.push_back("done"); });
    EXPECT_NEAR(s.Duration(), 0.1f + 0.1f + 0.05f + 0.05f + 0.2f, 1e-5);
    Step(6);  // 0.1 s: icon 0 full
    EXPECT_FLOAT_EQ(fills[0], 1);
    EXPECT_FLOAT_EQ(fills[1], 0.75f);
    EXPECT_TRUE(trace.empty());
    Step(6);  // 0.2 s: the wait is over
    EXPECT_EQ(trace, (std::vector<std::string>{"fx 0"}));
    Step(2);
    EXPECT_NEAR(fills[1], 0.75f + 0.25f * 2 / 3, 1e-3) << "icon 1 starts from where it was when its step began";
    Step(4);  // 0.3 s
    EXPECT_EQ(trace, (std::vector<std::string>{"fx 0", "fx 1"}));
    // 18 frames have passed; these make 29 of the 30 in 0.5 s, so the closing wait still holds
    // back "done".
    Step(11);
    EXPECT_EQ(trace.size(), 2u);
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"fx 0", "fx 1", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, JoinAndInsertOverlapSteps) {
    float y = 0;
    Sequence s = Tweens::MakeSequence();
    s.Append(Linear(1, 0.5f));
    // Join starts this tween together with the step appended last, here at 0, so it adds nothing
    // to the length. The tween inserted at 0.5 for 0.5 s is what brings the duration to 1.
    s.Join(Tweens::Value(0, 2, 0.25f, [&](float v) { y = v; }).SetEase(Ease::Linear));
    s.InsertCallback(0.25f, [this] { trace.push_back("quarter"); });
    s.Insert(0.5f, Tweens::Value(2, 3, 0.5f, [&](float v) { y = v; }).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    Step(15);
    EXPECT_FLOAT_EQ(y, 2);
    EXPECT_NEAR(x, 0.5f, 1e-4);
    EXPECT_EQ(trace, (std::vector<std::string>{"quarter"}));
    // Jumps to the end, which must also apply the inserted tween that hasn't begun yet, taking y
    // from 2 to 3.
    s.Complete();
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 3);
}

TEST_F(TweenTest, AKeptTweenRestartsAndPlaysBackwards) {
    // A pressed look: kept, restarted on press; released by playing it backwards.
    Tween pressed = Linear(0.9f, 0.1f).SetAutoKill(false);
    // Paused before its first frame, it hasn't read a start value yet, so it picks up the 1 set
    // below and not the 0 from creation.
    pressed.Pause();
    x = 1;
    pressed.Restart();
    Step(6);
    EXPECT_FLOAT_EQ(x, 0.9f);
    // With auto-kill off, a finished tween is complete but stays active, so its handle can be
    // replayed until Kill.
    EXPECT_TRUE(pressed.IsActive());
    EXPECT_TRUE(pressed.IsComplete());
    pressed.Goto(pressed.Duration());
    pressed.PlayBackwards();
    // Half of the six frames back from 0.9 to 1 gives 0.95.
    Step(3);
    EXPECT_NEAR(x, 0.95f, 1e-4);
    Step(3);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FALSE(pressed.IsPlaying());
    pressed.Restart();
    EXPECT_FLOAT_EQ(x, 1);
    Step(6);
    EXPECT_FLOAT_EQ(x, 0.9f);
    pressed.Kill();
}

TEST_F(TweenTest, KeptSequenceFiresItsCallbacksAgainOnRestart) {
    Sequence s = Tweens::MakeSequence();
    s.AppendCallback([this] { trace.push_back("select"); });
    s.SetAutoKill(false);
    s.Pause();
    s.Restart();
    // The sequence holds no step that takes time, so one frame after each Restart is enough to
    // reach the callback.
    Step();
    s.Restart();
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"select", "select"}));
    s.Kill();
}

TEST_F(TweenTest, MisuseSaysWhatToDo) {
    Sequence s = Tweens::MakeSequence();
    Tween t = Linear(1, 1);
    s.Append(t);
    EXPECT_MISUSE(Tweens::MakeSequence().Append(t), "A tween can belong to one sequence only");
    // A step that never ends would leave the steps after it without a start time.
    EXPECT_MISUSE(s.Append(Linear(1, 1).SetLoops(-1)), "A tween that loops for ever");
    // This frame starts the sequence, and from then on its list of steps is closed.
    Step();
    EXPECT_MISUSE(s.AppendInterval(1), "Add steps to a sequence before it starts playing");
    Tween empty;
    EXPECT_MISUSE(empty.SetEase(Ease::Linear), "This tween handle is empty");
    EXPECT_FALSE(empty.IsActive());
    empty.Kill();  // harmless
}
