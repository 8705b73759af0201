/*
 * Drives FrameLoop::Run with a recording window and a fake clock, so no real time has to pass.
 * Pumping events writes P, drawing writes R and the pacer's sleep writes W, all into one string
 * that shows the order within a frame. The loop ends on a frame count, a closed window, a stop
 * function or a quit request.
 */
#include "platform/core/FrameLoop.h"

#include "TestSupport.h"
#include "platform/core/FramePacer.h"
#include "platform/core/PlatformBackend.h"

using namespace platform;

namespace {

// A window that records the order of the frame's calls and closes when told.
class RecordingWindow : public PlatformBackend {
public:
    std::string name() const override { return "recording"; }
    bool Open(Engine&) override { return true; }
    // Returns false to report a closed window. The count is raised first, so closeAtPump 2 closes
    // on the second call.
    bool PumpEvents() override {
        calls += "P";
        return ++pumps != closeAtPump;
    }
    void Render() override { calls += "R"; }
    bool drawsFrames() const override { return true; }
    bool Screenshot(const std::string&) override { return false; }
    void Close() override {}
    int frameCap() const override { return 60; }
    std::string calls;
    int pumps = 0, closeAtPump = -1;
};

class FrameLoopTest : public testsupport::EngineFixture {
protected:
    std::string& calls() { return window.calls; }
    RecordingWindow window;
    double now = 0;
    FramePacer pacer{60, [this] { return now; }, [this](double s) {
                         calls().append("W");
                         now += s;
                     }};
};

}  // namespace

TEST_F(FrameLoopTest, EachFramePumpsStepsDrawsAndWaitsForTheCap) {
    EXPECT_EQ(FrameLoop::Run(engine, window, pacer, FrameLoop::FramesIn(0.05)), 3);
    EXPECT_EQ(calls(), "PRWPRWPRW");
    EXPECT_EQ(engine.frameCount(), 3);
    EXPECT_NEAR(now, 0.05, 1e-9);  // three frames at 60 per second
}

TEST_F(FrameLoopTest, ClosingTheWindowQuittingOrAStopEndsTheLoop) {
    window.closeAtPump = 2;
    EXPECT_EQ(FrameLoop::Run(engine, window, pacer, -1), 1);
    EXPECT_EQ(calls(), "PRWP");  // the frame whose events close the window is not stepped

    int frames = 0;
    // pumps is already 2, so the window does not close again. The stop function turns true on its
    // fifth call, after four frames.
    EXPECT_EQ(FrameLoop::Run(engine, window, pacer, -1, [&] { return ++frames > 4; }), 4);

    engine.Quit();
    EXPECT_EQ(FrameLoop::Run(engine, window, pacer, -1), 0);
}
