#pragma once
// The server clock, the time base of every timer in the game: the server's
// Unix time received at login plus the device time elapsed since, as the
// device's wall clock (platform::WallClock) tells it. Ticked once a frame, it
// publishes SecondElapsedEvent about once a second, never more than once in a
// frame. Times are 64-bit whole seconds.
#include <cstdint>
#include <memory>

#include "kernel/ITimeProvider.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/Lifecycle.h"
#include "platform/time/DateTime.h"

namespace server {

class ServerTimeController : public kernel::ITickable, public kernel::ITimeProvider {
public:
    struct SecondElapsedEvent : kernel::IMessageBusEvent {
        explicit SecondElapsedEvent(int64_t time) : Time(time) {}
        int64_t Time;  // the server time, in whole Unix seconds, when the event was made
    };

    explicit ServerTimeController(std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus);

    int64_t ServerReferenceTime() const { return _serverReferenceTime; }
    // Anchors the clock: the server's time now, noted with the device's time now.
    void SetServerReferenceTime(int64_t serverUnixSeconds);

    // Device seconds since the anchor.
    int64_t GetDelta() const;
    // "Now" in whole server seconds.
    int64_t GetServerTimestamp() const;
    int32_t Time() const override { return static_cast<int32_t>(GetServerTimestamp()); }
    // GetServerTimestamp as a UTC date-time.
    platform::DateTime GetServerTime() const { return platform::DateTime::FromUnixSeconds(GetServerTimestamp()); }
    // The device's UTC offset in whole hours, truncated toward zero (-3:30 gives -3).
    int GetHoursDifferenceWithServer() const;

    // Once a frame: the engine's frame time, or the given one.
    void Tick() override;
    void Tick(float deltaTime);

private:
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> _messageBus;
    int64_t _serverReferenceTime = 0;
    int64_t _localTimeWhenReferenceSetted = 0;
    float _timeElapsed = 0;
};

}  // namespace server
