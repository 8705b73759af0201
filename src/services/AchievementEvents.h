#pragma once
// Bus events of the framework's achievement system: `Id` is the game's name
// of the achievement, `NativeId` the games service's id.
#include <string>

#include "kernel/bus/MessageBus.h"

namespace services {

struct AchievementEvent : kernel::IMessageBusEvent {
    std::string Id;
    std::string NativeId;

protected:
    AchievementEvent(std::string id, std::string nativeId) : Id(std::move(id)), NativeId(std::move(nativeId)) {}
};

struct AchievementProgressUpdatedEvent : AchievementEvent {
    AchievementProgressUpdatedEvent(std::string id, std::string nativeId, int progressDelta)
        : AchievementEvent(std::move(id), std::move(nativeId)), ProgressDelta(progressDelta) {}
    int ProgressDelta;
};

namespace Events {

struct AchievementUnlockedEvent : AchievementEvent {
    AchievementUnlockedEvent(std::string id, std::string nativeId)
        : AchievementEvent(std::move(id), std::move(nativeId)) {}
};

}  // namespace Events
}  // namespace services
