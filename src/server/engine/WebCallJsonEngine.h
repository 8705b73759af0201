#pragma once
// The call engine: a scene component that queues calls by priority and sends
// them one at a time as a signed form POST ("data" = the JSON of the
// parameters, "data2" = its signature), merges each JSON reply into its call,
// decides from it whether the call succeeded, runs the matching action and
// publishes the call events. Calls of the highest priority bypass the queue.
//
// Per call: up to three tries on transport failures (no connection, a dropped
// connection, the time-out of CoreServerSettings), sharing one parameter map;
// after the last, errorCode ConnectionError and the failure action. Any HTTP
// status is a reply. The reply is classified by "result" (the actions) and by
// "errorCode" (which event). A failure while handling the reply (not a JSON
// object, a member of the wrong type, a failing action or handler) publishes
// CallClientErrorEvent and runs the failure path. No request is sent without a
// signing secret: such a call fails at once, as a client error.
#include <memory>
#include <string>
#include <vector>

#include "kernel/di/DiContainer.h"
#include "kernel/json/JsonFwd.h"
#include "platform/net/HttpTransport.h"
#include "platform/scene/Component.h"
#include "server/CoreServerSettings.h"
#include "server/calls/CallBase.h"
#include "server/engine/IWebCallEngine.h"
#include "server/engine/WebCallDefaultScheduler.h"
#include "server/security/ISecuritySigner.h"
#include "server/security/SecretRedactor.h"

namespace server {

// Carried for the scenes; nothing reads them.
struct WebCallJsonEngineSettings {
    float SendDelay = 0;
    float ReceiveDelay = 0;

    template <typename V>
    void Visit(V& v) {
        v("SendDelay", SendDelay);
        v("ReceiveDelay", ReceiveDelay);
    }
};

class WebCallJsonEngine : public platform::Component, public IWebCallEngine, public kernel::IInjectable {
public:
    std::shared_ptr<IWebCallScheduler> _scheduler = std::make_shared<WebCallDefaultScheduler>();
    std::shared_ptr<ISecuritySigner> signer;
    std::shared_ptr<CoreServerSettings> settings;
    std::shared_ptr<kernel::IJsonSystem> json;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> _messageBus;
    std::shared_ptr<kernel::IAnalyticsProvider> _analyticsProvider;
    std::shared_ptr<WebCallJsonEngineSettings> _settings;
    std::shared_ptr<platform::IHttpTransport> transport;
    // Keeps secrets out of the logged parameters and replies.
    std::shared_ptr<SecretRedactor> redactor = std::make_shared<SecretRedactor>();

    void Inject(kernel::DiContainer& container) override;
    void Start() override { InitEngine(); }
    void OnDestroy() override { CancelInFlight(); }

    void AddNewCall(std::shared_ptr<CallBase> call) override;
    void InitEngine() override;
    void Stop() override;

    // No call waits in the queue or for its reply (a stopping application waits for this).
    bool IsIdle() const { return openCalls_ == 0; }

    // Which event a reply gets: none of the success-like codes, when not OK.
    static bool IsServerReplyError(const CallBase& call);

private:
    void DoProcessCall(std::shared_ptr<CallBase> call);
    platform::Routine SendLoop();
    platform::Routine RequestRoutine(std::shared_ptr<CallBase> call);
    // The protected step: merge, classify, publish; a failure becomes a client error.
    void HandleReply(const std::shared_ptr<CallBase>& call, const std::string& reply);
    void FailAsClientError(const std::shared_ptr<CallBase>& call, const std::string& why, const std::string& reply);
    void Publish(const auto& event) {
        if (_messageBus) _messageBus->Notify(event);
    }
    void CancelInFlight();

    platform::RoutineHandle loop_;
    std::vector<std::shared_ptr<platform::HttpOperation>> inFlight_;
    int openCalls_ = 0;  // taken by AddNewCall and not yet answered
};

}  // namespace server
