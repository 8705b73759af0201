#pragma once
#include "kernel/bus/MessageBus.h"

namespace kernel {

// The local state and the server disagree; the restart manager restarts the game.
struct SyncErrorEvent : IMessageBusEvent {};

}  // namespace kernel
