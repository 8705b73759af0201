/*
 * Turns login and server-call events from the message bus into single log lines and into flags the
 * run loop can poll. gameStarted_ divides the run: before it only login errors matter, after it
 * only lost connections do. GameStarted must therefore be called once the game plays, or a lost
 * server goes unmentioned.
 */
#include "StartWatch.h"

#include "platform/core/Log.h"
#include "server/protocol/ErrorCodes.h"

namespace orchard {

StartWatch::StartWatch(std::shared_ptr<kernel::IMessageBusGlobalSubscriber> bus, Options options)
    : bus_(std::move(bus)), options_(std::move(options)) {
    // Without a bus nothing is subscribed, so no event arrives to set failed_ and the destructor
    // has nothing to undo.
    if (!bus_) return;
    bus_->SubscribeToGlobalBus<server::LoginErrorEvent, &StartWatch::OnLoginError>(this);
    bus_->SubscribeToGlobalBus<server::LoginOkEvent, &StartWatch::OnLoginOk>(this);
    bus_->SubscribeToGlobalBus<server::CallServerErrorEvent, &StartWatch::OnCallServerError>(this);
}

StartWatch::~StartWatch() {
    if (!bus_) return;
    bus_->UnSubscribeFromGlobalBus<server::LoginErrorEvent, &StartWatch::OnLoginError>(this);
    bus_->UnSubscribeFromGlobalBus<server::LoginOkEvent, &StartWatch::OnLoginOk>(this);
    bus_->UnSubscribeFromGlobalBus<server::CallServerErrorEvent, &StartWatch::OnCallServerError>(this);
}

void StartWatch::GameStarted() {
    gameStarted_ = true;
    // Drops an earlier login failure; since OnLoginError now returns early, mustStop stays false
    // from here on.
    failed_ = false;
}

// The leading space lets callers append the result directly, and it adds nothing when there is no
// log file.
std::string StartWatch::SeeTheLog() const { return options_.logFile.empty() ? "" : " (the log: " + options_.logFile + ")"; }

std::string StartWatch::LoginFailureLine(int result, int errorCode) const {
    const std::string& at = options_.serverAddress;
    using server::ErrorCodes;
    switch (errorCode) {
        case ErrorCodes::ConnectionError:
            if (options_.localServer)
                return "orchard: the game server this computer started at " + at + " does not answer" + SeeTheLog();
            return "orchard: cannot reach the game server at " + at +
                   "; start it there, or leave out --server to play on one of this computer" + SeeTheLog();
        case ErrorCodes::ClientVersionRequireUpdate:
            return "orchard: the game server at " + at + " asks for a newer game (error code 12); update the game";
        case ErrorCodes::ServerUnderMaintenance:
            return "orchard: the game server at " + at + " is under maintenance; try again later";
        // The number is printed beside the name, so a code that only gets the fallback
        // UNKNOWN_ERROR can still be told apart.
        default:
            return "orchard: the game server at " + at + " refused the login (result " + std::to_string(result) +
                   ", error code " + std::to_string(errorCode) + " " +
                   server::ErrorCodesInverse::GetStringFromCode(errorCode, "UNKNOWN_ERROR") + ")" + SeeTheLog();
    }
}

void StartWatch::OnLoginError(const server::LoginErrorEvent& event) {
    if (gameStarted_ || failed_) return;  // said once; the start-up screen shows the retries
    failed_ = true;
    std::string line = LoginFailureLine(event.result, event.errorCode);
    if (!options_.headless) line += "; the start-up screen waits for a retry";
    platform::Log::Error(line);
}

// Rearms the report: error, error, ok, error before the game starts logs two lines, the first and
// the last.
void StartWatch::OnLoginOk(const server::LoginOkEvent&) { failed_ = false; }

void StartWatch::OnCallServerError(const server::CallServerErrorEvent& event) {
    // saidPlayingOn_ is never reset, so a server that returns and drops out again is not reported
    // a second time.
    if (!gameStarted_ || saidPlayingOn_ || event.ErrorCode != server::ErrorCodes::ConnectionError) return;
    saidPlayingOn_ = true;
    platform::Log::Warning("orchard: the game server at " + options_.serverAddress +
                           " stopped answering; playing on, with the farm saved on this computer until it answers" +
                           SeeTheLog());
}

}  // namespace orchard
