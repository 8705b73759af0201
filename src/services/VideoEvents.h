#pragma once
// Bus events of the rewarded-video provider. Nothing in the game listens to
// them; OpenedVideo and EndedVideo have no publisher.
#include <string>

#include "kernel/bus/MessageBus.h"

namespace services {

struct StartedVideo : kernel::IMessageBusEvent {
    std::string type;
};
struct ClosedVideo : kernel::IMessageBusEvent {
    std::string type;
};
struct RewardedVideo : kernel::IMessageBusEvent {};
struct FailedVideo : kernel::IMessageBusEvent {};
struct OpenedVideo : kernel::IMessageBusEvent {};
struct EndedVideo : kernel::IMessageBusEvent {};

}  // namespace services
