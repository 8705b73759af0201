/*
 * Carries a request from injection, through sending, to its outcome. Call checks what it cannot
 * work without, completes the parameters, stores both actions and passes the call itself to the
 * engine. Once a result is known, ProcessResult reads result and errorCode and takes either the
 * success or the failure path. The bus, analytics and settings are optional, so their uses are
 * guarded by null checks.
 */
#include "server/calls/CallBase.h"

#include <stdexcept>

#include "platform/core/Misuse.h"
#include "server/calls/CallEvents.h"
#include "server/protocol/ErrorCodes.h"

namespace server {

void CallBase::Inject(kernel::DiContainer& container) {
    callEngine = container.TryResolve<IWebCallEngine>();
    _analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
    _messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    _serverTimeController = container.TryResolve<ServerTimeController>();
    _kernelSettings = container.TryResolve<kernel::KernelSettings>();
}

void CallBase::Call(Action onOk, Action onFail) {
    // shared_from_this below needs a shared owner and would throw std::bad_weak_ptr without one.
    // The three checks come before any parameter or action is changed.
    if (weak_from_this().expired())
        return platform::Misuse("CallBase::Call on '" + _command +
                                "': make calls as shared objects (std::make_shared, as the call factory does)");
    if (!callEngine) return platform::Misuse("CallBase::Call on '" + _command + "': the call has no engine; inject it");
    if (!_serverTimeController)
        return platform::Misuse("CallBase::Call on '" + _command + "': the call has no server clock; inject it");
    AddParameter("version", _appVersion);
    AddParameter("protocol_version", kProtocolVersion);
    AddParameter("os", std::string(kOs));
    AddParameter("time_zone_diff", _serverTimeController->GetHoursDifferenceWithServer());
    // Stored before the hand-over, so the call is complete by the time the engine has it.
    _actionOnOk = std::move(onOk);
    _actionOnFail = std::move(onFail);
    callEngine->AddNewCall(shared_from_this());
}

void CallBase::OnTerminatedOk() {
    if (_messageBus) _messageBus->Notify(OnCallBaseOk(shared_from_this()));
    if (_actionOnOk) _actionOnOk(*this);
}

void CallBase::OnTerminatedFail() {
    if (_actionOnFail) _actionOnFail(*this);
}

void CallBase::ProcessResult() {
    if (result == RESULT_OK) {
        OnTerminatedOk();
        return;
    }
    // Cleared before the try block because the decision at the end reads it even when the
    // reporting throws.
    refusedForAnotherDevice_ = false;
    try {
        // For analytics only: the parameters as texts, without the session.
        CallParameters texts = callParameters.TextForm();
        // Works on a separate object, so the request's own parameters keep their session.
        texts.Remove("session");
        std::string message = texts.ToJson();
        if (errorCode == ErrorCodes::ResultSessionAnotherDevice) {
            // Set before Notify, so a subscriber that throws cannot lose the refusal.
            refusedForAnotherDevice_ = true;
            if (_messageBus) _messageBus->Notify(OnCallAnotherDeviceError(shared_from_this()));
            if (_analyticsProvider) {
                kernel::ErrorEvent record("RESULT 2 ANOTHER DEVICE SESSION", kernel::ErrorEvent::ESeverity::Warning,
                                          message);
                _analyticsProvider->SendEvent(&record);
            }
        } else if (_analyticsProvider) {
            kernel::ErrorEvent record("RESULT 2 ON CALL " + _command, kernel::ErrorEvent::ESeverity::Warning, message);
            _analyticsProvider->SendEvent(&record);
        }
    } catch (...) {
        // Reporting never stops the failure path.
    }
    // Missing settings count as blocking. With blocking on, a call refused for another device
    // skips OnTerminatedFail, so its failure action does not run and the bus event is the signal;
    // any other error code still reaches the action.
    bool block = _kernelSettings ? _kernelSettings->BlockCallOnInvalidSession() : true;
    if (!block || !refusedForAnotherDevice_) OnTerminatedFail();
}

}  // namespace server
