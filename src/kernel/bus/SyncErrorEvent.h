#pragma once
#include "kernel/bus/MessageBus.h"

namespace kernel {

// The local state and the server disagree; the restart manager restarts the game.
struct SyncErrorEvent : IMessageBusEvent {
    SyncErrorEvent() = default;
    explicit SyncErrorEvent(int errorCode) : ErrorCode(errorCode) {}
    // The result code of the call that failed or disagreed (0 when none is known).
    int ErrorCode = 0;
};

}  // namespace kernel
