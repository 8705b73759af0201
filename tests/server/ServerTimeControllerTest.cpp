/*
 * Checks the server clock, which adds the device time elapsed since the last reference to that
 * reference, and the event it publishes about once a second. The fixture replaces the device's
 * clock with one moved by hand and records the time carried by each event. Two separate inputs
 * drive the controller: the device clock decides which time is answered, and the frame time given
 * to Tick decides when an event goes out.
 */
#include "server/ServerTimeController.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "platform/time/WallClock.h"

using namespace server;
using SecondElapsedEvent = ServerTimeController::SecondElapsedEvent;

namespace {

class ServerTimeControllerTest : public testsupport::EngineFixture {
protected:
    ServerTimeControllerTest() {
        // The handler is given the address of the member, so record has to stay in place for as
        // long as events can arrive.
        bus->Subscribe<SecondElapsedEvent>(kernel::BusHandler::Callable<SecondElapsedEvent>(&record));
    }
    // The device's clock, moved by hand.
    struct Device : platform::FixedWallClock {
        // Starts 1000 seconds before the first reference the tests use, so an answer based on the
        // device's time alone is plainly different.
        Device() : FixedWallClock(platform::DateTime::FromUnixSeconds(1'599'999'000)) {}
        void Advance(int64_t seconds) { AdvanceSeconds(static_cast<double>(seconds)); }
        void SetOffset(int64_t seconds) { SetLocalOffset(platform::TimeSpan::FromSeconds(static_cast<double>(seconds))); }
    };
    std::shared_ptr<Device> device = std::make_shared<Device>();
    // Installed before the controller below is constructed, so that it never sees the real clock.
    platform::WallClock::Scope useDevice{*device};
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    ServerTimeController clock{bus};
    std::vector<int64_t> published;
    std::function<void(const SecondElapsedEvent&)> record = [this](const SecondElapsedEvent& e) {
        published.push_back(e.Time);
    };
};

}  // namespace

TEST_F(ServerTimeControllerTest, AnswersTheReferencePlusTheDeviceTimeElapsedSince) {
    EXPECT_EQ(clock.GetServerTimestamp(), 1'599'999'000);  // before any reference: the device's own time
    clock.SetServerReferenceTime(1'600'000'000);
    EXPECT_EQ(clock.ServerReferenceTime(), 1'600'000'000);
    device->Advance(30);
    EXPECT_EQ(clock.GetDelta(), 30);
    EXPECT_EQ(clock.GetServerTimestamp(), 1'600'000'030);
    EXPECT_EQ(clock.Time(), 1'600'000'030);
    device->Advance(3600);  // the device clock moved forward by an hour
    EXPECT_EQ(clock.GetServerTimestamp(), 1'600'003'630);
    // A new reference restarts the elapsed count: the 3630 seconds that have passed on the device
    // are not added to it.
    clock.SetServerReferenceTime(1'700'000'000);  // re-anchored
    EXPECT_EQ(clock.GetServerTimestamp(), 1'700'000'000);
}

TEST_F(ServerTimeControllerTest, KeepsTimesPast2038) {
    // This is 4294967296, one more than 32 unsigned bits can hold; cut to 32 bits, the answer
    // would be just 5.
    clock.SetServerReferenceTime(int64_t{1} << 32);
    device->Advance(5);
    EXPECT_EQ(clock.GetServerTimestamp(), (int64_t{1} << 32) + 5);
}

TEST_F(ServerTimeControllerTest, ServerTimeIsAUtcDateTime) {
    clock.SetServerReferenceTime(0);
    EXPECT_EQ(clock.GetServerTime(), platform::DateTime(1970, 1, 1));
    // One day plus 3661 seconds, which is 1 hour, 1 minute and 1 second.
    clock.SetServerReferenceTime(86400 + 3661);
    EXPECT_EQ(clock.GetServerTime(), platform::DateTime(1970, 1, 2, 1, 1, 1));
}

TEST_F(ServerTimeControllerTest, HourDifferenceIsTheUtcOffsetTruncatedTowardZero) {
    struct Case {
        int64_t offsetSeconds;
        int hours;
    };
    // 20700 seconds are 5.75 hours and give 5. The negative offsets tell truncation from rounding
    // down: -12600 is -3.5 hours and gives -3, not -4, and -3540 is 59 minutes and gives 0.
    const Case cases[] = {{0, 0}, {3600, 1}, {19800, 5}, {20700, 5}, {-12600, -3}, {-3540, 0}, {50400, 14}};
    for (const auto& c : cases) {
        device->SetOffset(c.offsetSeconds);
        EXPECT_EQ(clock.GetHoursDifferenceWithServer(), c.hours) << c.offsetSeconds;
    }
}

TEST_F(ServerTimeControllerTest, HalfSecondTicksPublishOnEveryThirdTick) {
    clock.SetServerReferenceTime(1'600'000'000);
    std::vector<int> publishingTicks;
    for (int tick = 1; tick <= 9; ++tick) {
        size_t before = published.size();
        // Two ticks fill the second, and the third publishes without adding its own half. That is
        // why the events fall on ticks 3, 6 and 9 and not on every second tick.
        clock.Tick(0.5f);
        if (published.size() > before) publishingTicks.push_back(tick);
    }
    EXPECT_EQ(publishingTicks, (std::vector<int>{3, 6, 9}));
}

TEST_F(ServerTimeControllerTest, ASlowFrameNeverBurstsAndTheEventCarriesTheTrueServerTime) {
    clock.SetServerReferenceTime(1'600'000'000);
    clock.Tick(5.0f);  // one long frame: then one event a frame, not five at once
    device->Advance(5);
    // Five seconds are stored by now. Each following tick uses up one of them, so even a tick of
    // no length publishes, and the time comes from the clock and not from a count of events.
    clock.Tick(0.0f);
    EXPECT_EQ(published, (std::vector<int64_t>{1'600'000'005}));
    device->Advance(1);
    clock.Tick(0.0f);
    EXPECT_EQ(published, (std::vector<int64_t>{1'600'000'005, 1'600'000'006}));
}

TEST_F(ServerTimeControllerTest, TickedByTheFrameReadsTheEnginesFrameTime) {
    for (int frame = 0; frame < 62; ++frame) {
        // Step comes first, because Tick without an argument takes the frame time from the engine.
        // The loop has one frame to spare, so a sum that rounds to just under a second still
        // publishes in time.
        Step();
        clock.Tick();
    }
    // 60 frames of 1/60 s fill the accumulator; the frame after it publishes.
    EXPECT_EQ(published.size(), 1u);
}
