#pragma once
// Asks the game's warehouse task to register the player's statistics records
// that are not registered yet.
#include "kernel/bus/MessageBus.h"

namespace quorvanta {

struct EventRefreshWarehouses : kernel::IMessageBusEvent {};

}  // namespace quorvanta
