#include "server/ServerTimeController.h"

#include "platform/Engine.h"

namespace server {

ServerTimeController::ServerTimeController(std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus,
                                           std::shared_ptr<const IDeviceClock> deviceClock)
    : _messageBus(std::move(messageBus)), _deviceClock(std::move(deviceClock)) {
    if (!_deviceClock) _deviceClock = std::make_shared<SystemDeviceClock>();
}

void ServerTimeController::SetServerReferenceTime(int64_t serverUnixSeconds) {
    _serverReferenceTime = serverUnixSeconds;
    _localTimeWhenReferenceSetted = _deviceClock->UtcUnixSeconds();
}

int64_t ServerTimeController::GetDelta() const { return _deviceClock->UtcUnixSeconds() - _localTimeWhenReferenceSetted; }

int64_t ServerTimeController::GetServerTimestamp() const { return _serverReferenceTime + GetDelta(); }

int ServerTimeController::GetHoursDifferenceWithServer() const {
    return static_cast<int>(_deviceClock->UtcOffsetSeconds() / 3600);  // integer division truncates toward zero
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
