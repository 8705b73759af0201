#include "server/ServerTimeController.h"

#include "platform/core/Engine.h"
#include "platform/time/WallClock.h"

namespace server {

namespace {

int64_t DeviceUnixSeconds() { return platform::WallClock::Get().UnixSeconds(); }

}  // namespace

ServerTimeController::ServerTimeController(std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus)
    : _messageBus(std::move(messageBus)) {}

void ServerTimeController::SetServerReferenceTime(int64_t serverUnixSeconds) {
    _serverReferenceTime = serverUnixSeconds;
    _localTimeWhenReferenceSetted = DeviceUnixSeconds();
}

int64_t ServerTimeController::GetDelta() const { return DeviceUnixSeconds() - _localTimeWhenReferenceSetted; }

int64_t ServerTimeController::GetServerTimestamp() const { return _serverReferenceTime + GetDelta(); }

int ServerTimeController::GetHoursDifferenceWithServer() const {
    const auto& clock = platform::WallClock::Get();
    // The two readings are a moment apart: the offset is whole minutes, so round to them first.
    int64_t ticks = (clock.LocalNow() - clock.UtcNow()).Ticks();
    constexpr int64_t minute = platform::TimeSpan::TicksPerMinute;
    int64_t minutes = (ticks >= 0 ? ticks + minute / 2 : ticks - minute / 2) / minute;
    return static_cast<int>(minutes / 60);  // truncated toward zero
}

void ServerTimeController::Tick() {
    auto* engine = platform::Engine::TryCurrent();
    Tick(engine ? engine->deltaTime() : 0.0f);
}

void ServerTimeController::Tick(float deltaTime) {
    if (_timeElapsed >= 1.0f) {
        // A frame that publishes does not add its own duration, so slow frames never burst.
        _timeElapsed -= 1.0f;
        if (_messageBus) _messageBus->Notify(SecondElapsedEvent(_serverReferenceTime + GetDelta()));
        return;
    }
    _timeElapsed += deltaTime;
}

}  // namespace server
