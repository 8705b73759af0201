#pragma once
// Watches the start of a run for what a player has to be told: a login the
// game server refused or could not answer (the start-up screen then waits
// for a retry that a headless run cannot give), and, once the game plays,
// the server going away (the game plays on and keeps the farm on this
// computer). Each is said once, in one line that says what to do.
//
//   orchard::StartWatch watch(bus, serverAddress, headless, logFile);
//   ... run frames while !watch.mustStop() ...
//   watch.GameStarted();  // once the game scene runs
#include <memory>
#include <string>

#include "kernel/bus/MessageBus.h"
#include "server/account/LoginEvents.h"
#include "server/calls/CallEvents.h"

namespace orchard {

class StartWatch {
public:
    struct Options {
        std::string serverAddress;  // the game server's base URL
        bool localServer = false;   // the game started that server itself
        bool headless = false;      // nobody can press the start-up screen's retry
        std::string logFile;        // where the whole log is; empty: none
    };

    StartWatch(std::shared_ptr<kernel::IMessageBusGlobalSubscriber> bus, Options options);
    ~StartWatch();
    StartWatch(const StartWatch&) = delete;
    StartWatch& operator=(const StartWatch&) = delete;

    // The run should end: the game cannot start and nobody can retry.
    bool mustStop() const { return failed_ && options_.headless; }
    // The start failed (the login), whether or not a retry may follow.
    bool startFailed() const { return failed_ && !gameStarted_; }
    // The game scene is running: later errors are the game's to handle.
    void GameStarted();
    bool gameStarted() const { return gameStarted_; }

    void OnLoginError(const server::LoginErrorEvent& event);
    void OnLoginOk(const server::LoginOkEvent& event);
    void OnCallServerError(const server::CallServerErrorEvent& event);

private:
    std::string LoginFailureLine(int result, int errorCode) const;
    std::string SeeTheLog() const;

    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> bus_;
    Options options_;
    bool failed_ = false;
    bool gameStarted_ = false;
    bool saidPlayingOn_ = false;
};

}  // namespace orchard
