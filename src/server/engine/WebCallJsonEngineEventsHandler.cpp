/*
 * Subscribes to the four call events and turns each into analytics records, most of them through
 * SendDesign, which redacts the JSON text and wraps it as a single named parameter. Events without
 * a call are ignored. Each missing service switches off only its own part: without a bus nothing
 * is subscribed, without a provider nothing is recorded, yet server errors still reach the
 * assertion system.
 */
#include "server/engine/WebCallJsonEngineEventsHandler.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/text/CompositeFormat.h"
#include "server/calls/CallBase.h"
#include "server/protocol/ErrorCodes.h"

namespace server {
namespace {

// Filled in OnCallClientError with the command, the exception's message, its stack trace and the
// redacted reply, in that order.
constexpr const char* kClientErrorFormat =
    "Client failed to process reply for call {0}.\nException:{1}\nStack Trace:\n{2}\nReply:\n{3}";

}  // namespace

// A null redactor is replaced here, so redactor_ is used everywhere else without a check.
WebCallJsonEngineEventsHandler::WebCallJsonEngineEventsHandler(
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus,
    std::shared_ptr<kernel::IAnalyticsProvider> analyticsProvider, std::shared_ptr<kernel::IJsonSystem> jsonSystem,
    std::shared_ptr<kernel::IAssertionSystem> assertion, std::shared_ptr<const SecretRedactor> redactor)
    : _messageBus(std::move(messageBus)),
      _analyticsProvider(std::move(analyticsProvider)),
      _jsonSystem(std::move(jsonSystem)),
      _assertion(std::move(assertion)),
      redactor_(redactor ? std::move(redactor) : std::make_shared<SecretRedactor>()) {}

WebCallJsonEngineEventsHandler::~WebCallJsonEngineEventsHandler() = default;  // the connections unsubscribe

void WebCallJsonEngineEventsHandler::Initialize() {
    // A second Initialize must not subscribe again, or every event would be recorded twice.
    if (!connections_.empty() || !_messageBus) return;
    using H = WebCallJsonEngineEventsHandler;
    // The connections hold a plain pointer to this object, so they must end before it does.
    // connections_ is the last member declared and is therefore destroyed first, while the
    // services are still alive.
    connections_.push_back(_messageBus->ConnectToGlobalBus<CallStartedEvent, &H::OnCallStarted>(this));
    connections_.push_back(_messageBus->ConnectToGlobalBus<CallSuccessEvent, &H::OnCallSuccess>(this));
    connections_.push_back(_messageBus->ConnectToGlobalBus<CallServerErrorEvent, &H::OnCallServerError>(this));
    connections_.push_back(_messageBus->ConnectToGlobalBus<CallClientErrorEvent, &H::OnCallClientError>(this));
}

void WebCallJsonEngineEventsHandler::Dispose() {
    // Clearing the list afterwards is what lets a later Initialize subscribe again.
    for (auto& connection : connections_) connection.Disconnect();
    connections_.clear();
}

std::string WebCallJsonEngineEventsHandler::CallName(const std::string& command) {
    std::string name = command;
    // The cast matters because toupper is undefined for negative char values. Slashes are replaced
    // before the leading "_" is removed, so "//Clan/Join" becomes "__CLAN_JOIN" and then
    // "_CLAN_JOIN".
    for (char& c : name) c = c == '/' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!name.empty() && name[0] == '_') name.erase(0, 1);
    return name;
}

bool WebCallJsonEngineEventsHandler::IsIgnoredServerError(int errorCode) {
    // The success-like codes, the connection error and the three social-network link codes.
    static constexpr std::array<int, 18> kIgnored = {
        ErrorCodes::ConnectionError,        ErrorCodes::None,
        ErrorCodes::BuildingsNone,          ErrorCodes::ItemsNone,
        ErrorCodes::SkillsNone,             ErrorCodes::InventoryNone,
        ErrorCodes::CharacterNone,          ErrorCodes::CombatLogNone,
        ErrorCodes::ClanNone,               ErrorCodes::SocialNetworkLinkNone,
        ErrorCodes::SocialNetworkLinkAlreadyExists, ErrorCodes::SocialNetworkLinkDoesNotExist,
        ErrorCodes::KrellixRoomNone,        ErrorCodes::KrellixImprovementNone,
        ErrorCodes::KrellixBattleNone,      ErrorCodes::KrellixSquadNone,
        ErrorCodes::KrellixPVENone,         ErrorCodes::DraventaCardsNone};
    // The engine already reports the success-like codes as successes, so for its events the other
    // four entries decide. Keep the success-like part in step with
    // WebCallJsonEngine::IsServerReplyError.
    return std::find(kIgnored.begin(), kIgnored.end(), errorCode) != kIgnored.end();
}

void WebCallJsonEngineEventsHandler::SendDesign(const std::string& name, const char* parameter,
                                                const std::string& jsonText, std::vector<std::string> categories) {
    if (!_analyticsProvider) return;
    kernel::DesignEvent record(name, std::map<std::string, std::string>{{parameter, redactor_->RedactJson(jsonText)}},
                               std::move(categories));
    // The record lives on this stack frame, so the pointer is valid only during the call.
    _analyticsProvider->SendEvent(&record);
}

void WebCallJsonEngineEventsHandler::OnCallStarted(const CallStartedEvent& e) {
    if (!e.Call) return;
    // Without a JSON system the record is still sent, with empty text. A retried call arrives here
    // once per try.
    std::string sent = _jsonSystem ? _jsonSystem->SerializeObject(e.Call->callParameters) : std::string();
    SendDesign(CallName(e.Call->command()), "Sent", sent, {"Server", "Calls", "Started"});
}

void WebCallJsonEngineEventsHandler::OnCallSuccess(const CallSuccessEvent& e) {
    if (!e.Call) return;
    SendDesign(CallName(e.Call->command()), "Received", e.Reply, {"Server", "Calls", "Success"});
}

void WebCallJsonEngineEventsHandler::OnCallClientError(const CallClientErrorEvent& e) {
    if (!e.Call) return;
    const std::string& command = e.Call->command();
    if (_analyticsProvider) {
        // The reply is redacted as JSON before it is embedded, because the finished message is no
        // longer a JSON document. The whole message is then redacted as plain text, which also
        // covers the exception's text.
        std::string message = platform::Format(kClientErrorFormat, command, e.Exception.Message, e.Exception.StackTrace,
                                               redactor_->RedactJson(e.Reply));
        // Uses the raw command, not CallName: "/InBox/Claim" gives "CLIENT_ERROR_/InBox/Claim".
        kernel::ErrorEvent record("CLIENT_ERROR_" + command, kernel::ErrorEvent::ESeverity::Critical,
                                  redactor_->Redact(message));
        _analyticsProvider->SendEvent(&record);
    }
    SendDesign(CallName(command), "Received", e.Reply, {"Server", "Calls", "Client Critical Failure"});
}

void WebCallJsonEngineEventsHandler::OnCallServerError(const CallServerErrorEvent& e) {
    // Returning here skips both the assertion and the record.
    if (!e.Call || IsIgnoredServerError(e.ErrorCode)) return;
    const std::string& command = e.Call->command();
    if (_assertion)
        _assertion->IsEqual(int32_t{0}, int32_t{e.ErrorCode},
                            platform::Format("Server call {0} failed with error {1}.", command, e.ErrorId),
                            kernel::EErrorMode::OnFalse);
    // Named after the code, with the call as the last category, so failures group by error first.
    // A code absent from the names table is recorded as "Unknown".
    SendDesign(ErrorCodesInverse::GetStringFromCode(e.ErrorCode, "Unknown"), "Received", e.Reply,
               {"Server", "Calls", "Server Failure", CallName(command)});
}

}  // namespace server
