#pragma once
#include "kernel/MessageBus.h"

namespace kernel {

// The player could not be brought online (login, registration or the save
// download); the start-up screens offer a retry. errorCode is a result code
// of the server's error table.
struct LoginErrorEvent : IMessageBusEvent {
    LoginErrorEvent(int result, int errorCode) : result(result), errorCode(errorCode) {}
    int result;
    int errorCode;
};

}  // namespace kernel
