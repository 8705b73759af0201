#pragma once
// One request to the game server: its path, its parameters, the reply members
// and the two actions that run when it ends. A call is created (through the
// call factory) as a shared object, given its parameters, and started with
// Call, which adds the common parameters and hands it to the call engine. The
// engine merges the reply into the call itself: every member a call class
// lists in its Visit is a reply member, so reply members that hold shared
// models fill those models in place.
//
//   class EchoCall : public CallOf<EchoCall> {
//   public:
//       EchoCall() { SetCommand("echo"); }
//       std::string message;
//       template <typename V> void Visit(V& v) { CallBase::Visit(v); v("message", message); }
//   };
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "kernel/KernelSettings.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "kernel/json/IJsonSystem.h"
#include "server/ServerTimeController.h"
#include "server/calls/CallParameters.h"
#include "server/engine/IWebCallEngine.h"

namespace server {

class CallBase : public std::enable_shared_from_this<CallBase>, public kernel::IInjectable {
public:
    enum class ePriority { PRIORITY_NORMAL = 0, PRIORITY_URGENT = 1, PRIORITY_NOW = 2 };
    enum eResult { RESULT_FATAL_ERROR = 0, RESULT_OK = 1, RESULT_CALL_ERROR = 2 };
    using Action = std::function<void(CallBase&)>;

    static constexpr int kTries = 3;
    static constexpr int kProtocolVersion = 2;
    static constexpr const char* kOs = "ANDROID";

    CallBase() = default;
    ~CallBase() override = default;
    // A call is one request: never copied or assigned.
    CallBase(const CallBase&) = delete;
    CallBase& operator=(const CallBase&) = delete;

    int leftTries() const { return _leftTries; }
    void SetLeftTries(int tries) { _leftTries = tries; }
    const std::string& command() const { return _command; }
    void SetCommand(std::string command) { _command = std::move(command); }
    ePriority priority() const { return _priority; }

    // Reply members.
    int32_t result = RESULT_FATAL_ERROR;
    CallParameters callParameters;  // the request parameters, in insertion order
    int32_t errorCode = -1;

    // Collaborators, filled by Inject when the call is created.
    std::shared_ptr<IWebCallEngine> callEngine;
    float _appVersion = 0.1f;  // the game settings' application version ("version")
    std::shared_ptr<kernel::IAnalyticsProvider> _analyticsProvider;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> _messageBus;
    std::shared_ptr<ServerTimeController> _serverTimeController;
    std::shared_ptr<kernel::KernelSettings> _kernelSettings;

    void Inject(kernel::DiContainer& container) override;

    // Adds the common parameters (with replacement), keeps both actions (either
    // may be empty) and hands the call to the engine.
    virtual void Call(Action onOk, Action onFail);
    // Publishes OnCallBaseOk, then runs the OK action.
    virtual void OnTerminatedOk();
    virtual void OnTerminatedFail();

    // With replacement: a name already held keeps its place and takes the value.
    void AddParameter(const std::string& name, CallParameterValue value) { callParameters.Set(name, std::move(value)); }
    // Without replacement: a second time is a misuse (std::invalid_argument).
    void AddParameterOnce(const std::string& name, CallParameterValue value) {
        callParameters.Add(name, std::move(value));
    }

    // The outcome of a reply (or of the last failed try): the OK action when
    // result is 1, else the failure path (see the engine's documentation).
    void ProcessResult();
    // Whether the last ProcessResult refused the call for a session open on another device.
    bool refusedForAnotherDevice() const { return refusedForAnotherDevice_; }

    // Merges a reply text into this call's members (its own class's Visit).
    virtual kernel::JsonStatus PopulateReply(kernel::IJsonSystem& json, std::string_view reply) = 0;

    template <typename V>
    void Visit(V& v) {
        v("result", result);
        v("callParameters", callParameters);
        v("errorCode", errorCode);
    }

protected:
    void SetPriority(ePriority priority) { _priority = priority; }

private:
    int _leftTries = 0;
    std::string _command;
    ePriority _priority = ePriority::PRIORITY_NORMAL;
    Action _actionOnOk, _actionOnFail;
    bool refusedForAnotherDevice_ = false;
};

// The base of every call class: merges replies through the class's own members.
template <typename Derived>
class CallOf : public CallBase {
public:
    kernel::JsonStatus PopulateReply(kernel::IJsonSystem& json, std::string_view reply) override {
        return json.PopulateObject(reply, static_cast<Derived&>(*this));
    }
};

}  // namespace server
