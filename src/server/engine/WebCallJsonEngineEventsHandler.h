#pragma once
// Turns the call engine's events into analytics records, and asserts on the
// server errors that matter. It listens on the global bus from Initialize to
// Dispose (the container runs both):
//
//   CallStartedEvent      design record <CALL NAME> {"Sent": parameters}      Server/Calls/Started
//   CallSuccessEvent      design record <CALL NAME> {"Received": reply}       Server/Calls/Success
//   CallClientErrorEvent  error "CLIENT_ERROR_<command>" (Critical), then
//                         design record <CALL NAME> {"Received": reply}       Server/Calls/Client Critical Failure
//   CallServerErrorEvent  unless the code is a success-like one, the connection
//                         error or a social-link code: an assertion that the
//                         code is 0, then the design record <code name>
//                         {"Received": reply}                                 Server/Calls/Server Failure/<CALL NAME>
//
// The call name is the command upper-cased, "/" as "_", without one leading
// "_" ("/InBox/Claim" gives INBOX_CLAIM). The parameters and replies these
// records carry never hold the session or any other secret member.
#include <memory>
#include <string>
#include <vector>

#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/assertions/AssertionSystem.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/Lifecycle.h"
#include "kernel/json/JsonFwd.h"
#include "server/calls/CallEvents.h"
#include "server/security/SecretRedactor.h"

namespace server {

class IWebCallEngineEventsHandler {
public:
    virtual ~IWebCallEngineEventsHandler() = default;
};

class WebCallJsonEngineEventsHandler : public IWebCallEngineEventsHandler,
                                       public kernel::IInitializable,
                                       public kernel::IDisposable {
public:
    // The redactor is the game's shared one when given; otherwise one that
    // knows the secret member names only.
    WebCallJsonEngineEventsHandler(std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus,
                                   std::shared_ptr<kernel::IAnalyticsProvider> analyticsProvider,
                                   std::shared_ptr<kernel::IJsonSystem> jsonSystem,
                                   std::shared_ptr<kernel::IAssertionSystem> assertion,
                                   std::shared_ptr<const SecretRedactor> redactor = nullptr);
    ~WebCallJsonEngineEventsHandler() override;
    WebCallJsonEngineEventsHandler(const WebCallJsonEngineEventsHandler&) = delete;
    WebCallJsonEngineEventsHandler& operator=(const WebCallJsonEngineEventsHandler&) = delete;

    void Initialize() override;
    void Dispose() override;

    static std::string CallName(const std::string& command);
    // The codes whose server errors are not asserted on nor reported as failures.
    static bool IsIgnoredServerError(int errorCode);

private:
    void OnCallStarted(const CallStartedEvent& e);
    void OnCallSuccess(const CallSuccessEvent& e);
    void OnCallServerError(const CallServerErrorEvent& e);
    void OnCallClientError(const CallClientErrorEvent& e);
    void SendDesign(const std::string& name, const char* parameter, const std::string& jsonText,
                    std::vector<std::string> categories);

    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> _messageBus;
    std::shared_ptr<kernel::IAnalyticsProvider> _analyticsProvider;
    std::shared_ptr<kernel::IJsonSystem> _jsonSystem;
    std::shared_ptr<kernel::IAssertionSystem> _assertion;
    std::shared_ptr<const SecretRedactor> redactor_;
    std::vector<kernel::BusConnection> connections_;  // empty while unsubscribed
};

}  // namespace server
