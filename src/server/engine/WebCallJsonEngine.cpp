/*
 * Carries a call from AddNewCall to its action and its events. The call either waits in the
 * scheduler, from which SendLoop takes one at a time, or starts a RequestRoutine of its own.
 * RequestRoutine signs and posts the parameters, sends the call through DoProcessCall again after
 * a transport failure while tries remain, and otherwise passes the reply to HandleReply.
 * openCalls_ follows a call across all its tries, while inFlight_ holds only the operations now
 * awaiting a reply; Stop empties both.
 */
#include "platform/core/Misuse.h"
#include "server/engine/WebCallJsonEngine.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"
#include "server/calls/CallEvents.h"
#include "server/protocol/ErrorCodes.h"

namespace server {
namespace {

// As the path is shown in the log: every "//" (left to right, not overlapping) as "/".
std::string LoggedPath(const std::string& path) {
    std::string out;
    // Each pair is consumed whole, so "a//b" is shown as "a/b" but "a///b" as "a//b".
    for (size_t i = 0; i < path.size(); ++i) {
        out += path[i];
        if (path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/') ++i;
    }
    return out;
}

// Checks only the first character after JSON whitespace, so empty text gives false; the real
// parsing is left to PopulateReply.
bool StartsAnObject(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '{';
}

}  // namespace

void WebCallJsonEngine::Inject(kernel::DiContainer& container) {
    // The scheduler and the redactor keep their defaults when the container has none, because they
    // are used without a null check. The other members may become null: RequestRoutine refuses to
    // send without the four it needs, and Publish does nothing without a bus.
    if (auto scheduler = container.TryResolve<IWebCallScheduler>()) _scheduler = scheduler;
    signer = container.TryResolve<ISecuritySigner>();
    settings = container.TryResolve<CoreServerSettings>();
    json = container.TryResolve<kernel::IJsonSystem>();
    _messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    _analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
    _settings = container.TryResolve<WebCallJsonEngineSettings>();
    transport = container.TryResolve<platform::IHttpTransport>();
    if (auto shared = container.TryResolve<SecretRedactor>()) redactor = shared;
}

bool WebCallJsonEngine::IsServerReplyError(const CallBase& call) {
    // An OK result wins whatever errorCode says. A result that is not OK but carries, say,
    // ClanNone still gets the success event, although ProcessResult has already run on the failed
    // result.
    if (call.result == CallBase::RESULT_OK) return false;
    static constexpr std::array<int, 14> kSuccessLike = {
        ErrorCodes::None,           ErrorCodes::BuildingsNone,       ErrorCodes::ItemsNone,
        ErrorCodes::SkillsNone,     ErrorCodes::InventoryNone,       ErrorCodes::CharacterNone,
        ErrorCodes::CombatLogNone,  ErrorCodes::ClanNone,            ErrorCodes::KrellixRoomNone,
        ErrorCodes::KrellixImprovementNone, ErrorCodes::KrellixBattleNone, ErrorCodes::KrellixSquadNone,
        ErrorCodes::KrellixPVENone, ErrorCodes::DraventaCardsNone};
    return std::find(kSuccessLike.begin(), kSuccessLike.end(), call.errorCode) == kSuccessLike.end();
}

void WebCallJsonEngine::AddNewCall(std::shared_ptr<CallBase> call) {
    // Counted here and not in DoProcessCall, which a retried call passes through again while it is
    // still the same open call.
    ++openCalls_;
    call->SetLeftTries(CallBase::kTries);
    DoProcessCall(std::move(call));
}

void WebCallJsonEngine::DoProcessCall(std::shared_ptr<CallBase> call) {
    if (call->priority() == CallBase::ePriority::PRIORITY_NOW)
        StartRoutine(RequestRoutine(std::move(call)));
    else
        _scheduler->AddRequest(std::move(call));
}

void WebCallJsonEngine::InitEngine() {
    // Two loops would draw from the same queue and break the rule of one queued request at a time.
    if (loop_.IsRunning()) StopRoutine(loop_);
    loop_ = StartRoutine(SendLoop());
}

void WebCallJsonEngine::Stop() {
    _scheduler->Clear();
    StopAllRoutines();  // the send loop and every request in flight
    CancelInFlight();
    // Calls dropped from the queue have no running routine to count them down, so the count is
    // reset by hand, after the routines are stopped.
    openCalls_ = 0;
    loop_.Reset();
    InitEngine();
}

void WebCallJsonEngine::CancelInFlight() {
    // The list is taken out first, so a change to inFlight_ during Cancel cannot disturb the
    // iteration.
    auto inFlight = std::move(inFlight_);
    inFlight_.clear();
    if (transport)
        for (auto& op : inFlight) transport->Cancel(op);
}

platform::Routine WebCallJsonEngine::SendLoop() {
    while (true) {
        // Waiting at the top of every pass keeps an empty queue from spinning within one frame.
        // Awaiting RequestRoutine below holds back the next queued call until this one has its
        // reply or has been queued again.
        co_await platform::NextFrame();
        auto call = _scheduler->GetNextCallToProcess();
        if (!call) continue;
        try {
            co_await RequestRoutine(std::move(call));
        } catch (const std::exception& e) {
            // A failing failure action (or handler outside the protected step)
            // ends that call only, never the queue.
            platform::Log::Error(std::string("WebCallJsonEngine: a call ended with an error: ") + e.what());
        }
    }
}

platform::Routine WebCallJsonEngine::RequestRoutine(std::shared_ptr<CallBase> call) {
    // The call is answered when this run ends, unless it goes back into the queue for another try.
    struct Answered {
        // The destructor counts down on every way out, exceptions included. The check against zero
        // keeps the count from going negative after Stop has reset it.
        int& open;
        bool retried = false;
        ~Answered() {
            if (!retried && open > 0) --open;
        }
    } answered{openCalls_};
    if (!signer || !settings || !json || !transport) {
        platform::Misuse("WebCallJsonEngine: inject the signer, the server settings, the JSON system and the "
                         "HTTP transport before sending calls");
        co_return;
    }
    std::string problem;
    if (!signer->CanSign(&problem)) {
        // Set before FailAsClientError, which runs ProcessResult, so the failure action can
        // already see the code.
        call->errorCode = ErrorCodes::BadSign;
        FailAsClientError(call, "the request cannot be signed: " + problem, "");
        co_return;
    }
    kernel::JsonStatus status;
    std::string data = json->SerializeObject(call->callParameters, &status);
    if (!status) {
        FailAsClientError(call, "the parameters cannot be written: " + status.error(), "");
        co_return;
    }
    // The signature covers the exact string posted as "data"; serializing the parameters again for
    // the request could break the match.
    std::string signature = signer->Sign(data);
    std::string path = call->command();
    // Nothing is inserted between base and path, so serverURL() has to supply the separating
    // slash.
    if (!path.empty() && path[0] == '/') path.erase(0, 1);  // one slash only
    std::string base = settings->serverURL();

    platform::Log::Info(base + LoggedPath(path));
    platform::Log::Info(redactor->RedactJson(data));
    auto request = platform::HttpRequest::Post(base + path, {{"data", data}, {"data2", signature}},
                                               settings->requestTimeoutSeconds());
    // Published for every try: a call that gets its reply on the third try has announced its start
    // three times.
    Publish(CallStartedEvent(call));
    auto op = transport->Send(std::move(request));
    // Listed while waiting so that Stop and OnDestroy can cancel it; the entry is erased once the
    // wait is over.
    inFlight_.push_back(op);
    // Named, not a temporary of the co_await expression: GCC 12 destroys such a
    // temporary twice, and a captured shared pointer with it.
    platform::WaitUntilAwaiter replied = platform::WaitUntil([op] { return op->isDone(); });
    co_await replied;
    std::erase(inFlight_, op);

    const platform::HttpResponse& response = op->response();
    platform::Log::Info(redactor->RedactJson(response.body));
    if (response.transportError) {
        // With three tries, the first failure leaves 2 and the second leaves 1, and both go round
        // again; the third leaves 0 and falls through to the fatal error below.
        call->SetLeftTries(call->leftTries() - 1);
        if (call->leftTries() > 0) {
            // Keeps the call counted as open, since the next run makes its own Answered. A
            // PRIORITY_NOW call starts that run directly instead of queueing.
            answered.retried = true;
            DoProcessCall(call);  // the same call and parameter map, at the end of its queue
            co_return;
        }
        call->result = CallBase::RESULT_FATAL_ERROR;
        call->errorCode = ErrorCodes::ConnectionError;
        call->ProcessResult();
        Publish(CallServerErrorEvent(call, ErrorCodesInverse::GetStringFromCode(ErrorCodes::ConnectionError, "UNKNOWN_ERROR"),
                                     ErrorCodes::ConnectionError, response.body));
        co_return;
    }
    HandleReply(call, response.body);
}

void WebCallJsonEngine::HandleReply(const std::shared_ptr<CallBase>& call, const std::string& reply) {
    try {
        // A reply that is not an object (null included) never reaches the call's members.
        if (!StartsAnObject(reply)) throw std::runtime_error("The reply is not a JSON object.");
        if (kernel::JsonStatus merged = call->PopulateReply(*json, reply); !merged)
            throw std::runtime_error(merged.error());
        // Runs before the events, so their handlers see the call after its action. If the action
        // or a handler throws, the catch below runs ProcessResult a second time with a fatal
        // result.
        call->ProcessResult();
        if (IsServerReplyError(*call))
            Publish(CallServerErrorEvent(call, ErrorCodesInverse::GetStringFromCode(call->errorCode, "UNKNOWN_ERROR"),
                                         call->errorCode, reply));
        else
            Publish(CallSuccessEvent(call, reply));
    } catch (const std::exception& e) {
        FailAsClientError(call, e.what(), reply);
    }
}

void WebCallJsonEngine::FailAsClientError(const std::shared_ptr<CallBase>& call, const std::string& why,
                                          const std::string& reply) {
    platform::Log::Error("WebCallJsonEngine: client error on " + call->command() + ": " + why);
    // Published before the result is changed, so handlers of this event still see the result the
    // call had when it failed.
    Publish(CallClientErrorEvent(CallException{why, ""}, call, reply));
    call->result = CallBase::RESULT_FATAL_ERROR;
    call->ProcessResult();
}

}  // namespace server
