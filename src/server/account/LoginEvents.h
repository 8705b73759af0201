#pragma once
// The outcome of the start-up login or registration, on the message bus.
#include "kernel/bus/MessageBus.h"

namespace server {

struct LoginOkEvent : kernel::IMessageBusEvent {};

struct LoginErrorEvent : kernel::IMessageBusEvent {
    LoginErrorEvent() = default;
    LoginErrorEvent(int r, int code) : result(r), errorCode(code) {}
    int result = 0;
    int errorCode = 0;  // a code of ErrorCodes
};

}  // namespace server
