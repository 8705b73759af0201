#pragma once
// The bus events of the call engine, published with Notify (global bus first,
// then the local one) while a call ends.
#include <memory>
#include <string>

#include "kernel/bus/MessageBus.h"

namespace server {

class CallBase;

// A failure raised while the engine handled a reply (a reply that is not JSON,
// a member of the wrong type, a failing action or event handler).
struct CallException {
    std::string Message;
    std::string StackTrace;  // not available in this build: empty
};

// The request is about to go out.
struct CallStartedEvent : kernel::IMessageBusEvent {
    explicit CallStartedEvent(std::shared_ptr<CallBase> call) : Call(std::move(call)) {}
    std::shared_ptr<CallBase> Call;
};

struct CallSuccessEvent : kernel::IMessageBusEvent {
    CallSuccessEvent(std::shared_ptr<CallBase> call, std::string reply) : Call(std::move(call)), Reply(std::move(reply)) {}
    std::shared_ptr<CallBase> Call;
    std::string Reply;
};

struct CallServerErrorEvent : kernel::IMessageBusEvent {
    CallServerErrorEvent(std::shared_ptr<CallBase> call, std::string errorId, int errorCode, std::string reply)
        : Call(std::move(call)), ErrorId(std::move(errorId)), ErrorCode(errorCode), Reply(std::move(reply)) {}
    std::shared_ptr<CallBase> Call;
    std::string ErrorId;  // the code's name, "UNKNOWN_ERROR" for a code without one
    int ErrorCode;
    std::string Reply;
};

struct CallClientErrorEvent : kernel::IMessageBusEvent {
    CallClientErrorEvent(CallException exception, std::shared_ptr<CallBase> call, std::string reply)
        : Exception(std::move(exception)), Call(std::move(call)), Reply(std::move(reply)) {}
    CallException Exception;
    std::shared_ptr<CallBase> Call;
    std::string Reply;
};

// Raised by the common OK handling of every call.
struct OnCallBaseOk : kernel::IMessageBusEvent {
    explicit OnCallBaseOk(std::shared_ptr<CallBase> call) : CallObject(std::move(call)) {}
    std::shared_ptr<CallBase> CallObject;
};

// The server reports the session open on another device.
struct OnCallAnotherDeviceError : kernel::IMessageBusEvent {
    explicit OnCallAnotherDeviceError(std::shared_ptr<CallBase> call) : CallObject(std::move(call)) {}
    std::shared_ptr<CallBase> CallObject;
};

}  // namespace server
