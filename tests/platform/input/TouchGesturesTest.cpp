// The gesture recogniser over injected pointer samples.
#include "platform/input/TouchGestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/ui/PointerInput.h"

namespace {

using platform::Gesture;
using platform::TouchGestures;

class TouchGesturesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto& g = TouchGestures::Current();
        // Builds one listener per event name. Each call appends the name and finger index and
        // overwrites last, so a check on last sees the most recent recorded event.
        auto record = [this](const char* name) {
            return [this, name](const Gesture& e) {
                events.push_back(std::string(name) + " " + std::to_string(e.fingerIndex));
                last = e;
            };
        };
        g.onSimpleTap.AddListener(record("tap"));
        g.onTouchUp.AddListener(record("up"));
        g.onSwipeStart.AddListener(record("swipeStart"));
        g.onSwipe.AddListener(record("swipe"));
        g.onSwipeEnd.AddListener(record("swipeEnd"));
        g.onPinchIn.AddListener(record("pinchIn"));
        g.onPinchOut.AddListener(record("pinchOut"));
        g.onPinchEnd.AddListener(record("pinchEnd"));
        // Counted apart from events, since it fires every frame and would flood the exact lists
        // compared below.
        g.onTouchDown.AddListener([this](const Gesture&) { ++downFrames; });
    }
    platform::PointerInput& Input() { return platform::PointerInput::Current(); }

    std::vector<std::string> events;
    Gesture last;
    int downFrames = 0;
};

TEST_F(TouchGesturesTest, AShortStillTouchIsATapAndTouchDownRunsEveryFrameItIsHeld) {
    Input().Down({100, 100});
    Step(5);
    EXPECT_EQ(downFrames, 5);
    Input().Move({103, 102});  // within the threshold
    Input().Up({103, 102});
    Step();
    // Both events come out of the one step, the tap before the up, so last holds the up.
    EXPECT_EQ(events, (std::vector<std::string>{"tap 0", "up 0"}));
    EXPECT_EQ(last.position, (platform::Vector2{103, 102}));

    // Held too long: no tap.
    events.clear();
    Input().Down({100, 100});
    // 40 frames at 60 a second are about 0.67 s.
    Step(40);
    Input().Up({100, 100});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"up 0"}));
}

TEST_F(TouchGesturesTest, AMovingFingerSwipesFromWhereItWentDown) {
    Input().Down({100, 100});
    Step();
    Input().Move({100, 130});
    Step();
    // The frame that crosses the threshold reports the start alone; a swipe event needs a further
    // movement in a later frame.
    ASSERT_EQ(events, (std::vector<std::string>{"swipeStart 0"}));
    EXPECT_EQ(last.startPosition, (platform::Vector2{100, 100}));
    EXPECT_EQ(last.position, (platform::Vector2{100, 130}));
    Step();  // no movement, no step
    Input().Move({120, 160});
    Step();
    // The delta is taken from the last reported position, (100, 130), not from where the finger
    // went down.
    EXPECT_EQ(last.deltaPosition, (platform::Vector2{20, 30}));
    Input().Up({120, 160});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"swipeStart 0", "swipe 0", "swipeEnd 0", "up 0"}));
}

TEST_F(TouchGesturesTest, TwoFingersPinchAndEndASwipe) {
    Input().Down({100, 100});
    Step();
    Input().Move({100, 150});
    Step();
    // The second finger lands while the first is swiping, which ends that swipe before any pinch
    // is reported.
    Input().Down({300, 150}, 1);
    Step();
    EXPECT_EQ(events.back(), "swipeEnd 0");
    EXPECT_EQ(TouchGestures::Current().touchCount(), 2);
    events.clear();
    // The fingers go from 200 apart to 250, a pinch of 50, and the position is their midpoint:
    // (100 + 350) / 2 = 225.
    Input().Move({350, 150}, 1);
    Step();
    ASSERT_EQ(events, (std::vector<std::string>{"pinchOut 0"}));
    EXPECT_FLOAT_EQ(last.deltaPinch, 50);
    EXPECT_EQ(last.position, (platform::Vector2{225, 150}));
    // The gap shrinks from 250 to 100. The amount stays positive, 150, and the event name alone
    // tells the direction.
    Input().Move({200, 150}, 1);
    Step();
    EXPECT_EQ(events.back(), "pinchIn 0");
    EXPECT_FLOAT_EQ(last.deltaPinch, 150);
    Input().Up({200, 150}, 1);
    Step();
    // Pinch steps carry finger 0, while the end carries the index of the finger that was lifted.
    EXPECT_EQ(events, (std::vector<std::string>{"pinchOut 0", "pinchIn 0", "pinchEnd 1", "up 1"}));
    // The finger left neither swipes nor taps until all are up.
    events.clear();
    // A move of 250 would start a swipe for a fresh touch, but this finger has taken part in a
    // pinch.
    Input().Move({100, 400});
    Step();
    Input().Up({100, 400});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"up 0"}));
}

}  // namespace
