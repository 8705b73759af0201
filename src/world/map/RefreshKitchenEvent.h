#pragma once
// Sent on the bus after every kitchen, belt or event-belt placement, so that
// touch selection picks up the new objects.
#include "kernel/bus/MessageBus.h"

namespace quorvanta {

struct RefreshKitchenEvent : kernel::IMessageBusEvent {};

}  // namespace quorvanta
