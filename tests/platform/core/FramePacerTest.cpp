#include "platform/core/FramePacer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace platform;

namespace {

// A clock that moves only when the loop works or sleeps.
struct FakeTime {
    double now = 100;
    std::vector<double> sleeps;
    FramePacer Pacer(int fps) {
        return FramePacer(fps, [this] { return now; }, [this](double s) {
            sleeps.push_back(s);
            now += s;
        });
    }
};

}  // namespace

TEST(FramePacerTest, QuickFramesWaitForTheirSlot) {
    FakeTime time;
    FramePacer pacer = time.Pacer(60);
    for (double work : {0.004, 0.010, 0.0}) {
        time.now += work;
        pacer.WaitForNextFrame();
    }
    ASSERT_EQ(time.sleeps.size(), 3u);
    EXPECT_NEAR(time.sleeps[0], 1.0 / 60 - 0.004, 1e-9);
    EXPECT_NEAR(time.sleeps[1], 1.0 / 60 - 0.010, 1e-9);
    EXPECT_NEAR(time.sleeps[2], 1.0 / 60, 1e-9);
    EXPECT_NEAR(time.now, 100 + 3.0 / 60, 1e-9);  // exactly 60 frames per second
}

TEST(FramePacerTest, ALateFrameDoesNotMakeTheNextOnesHurry) {
    FakeTime time;
    FramePacer pacer = time.Pacer(60);
    pacer.WaitForNextFrame();  // frame 1 on time
    time.now += 0.1;           // frame 2 takes six frames' time
    pacer.WaitForNextFrame();
    EXPECT_EQ(time.sleeps.size(), 1u);  // no wait after the late one
    time.now += 0.002;
    pacer.WaitForNextFrame();  // the schedule starts again from the late frame
    ASSERT_EQ(time.sleeps.size(), 2u);
    EXPECT_NEAR(time.sleeps[1], 1.0 / 60 - 0.002, 1e-9);
}

TEST(FramePacerTest, NeedsAPositiveRate) {
    EXPECT_THROW(FramePacer(0), std::invalid_argument);
}
