#pragma once
// Runs orchard-server, the local game server, as a child process: for the
// game when no server address is configured, and for the integration tests.
// Start launches it on a free loopback port and waits (bounded) for its one
// line "listening on 127.0.0.1:PORT"; Stop sends a signal and waits (bounded)
// for the exit, killing it when the wait runs out. A server whose parent dies
// is sent SIGTERM, so it never outlives the game.
//
//   LocalGameServer server;
//   if (server.Start({.executable = path, .database = dir + "/orchard-server.db"}, &error))
//       settings->PointAt(server.baseUrl());
//   ...
//   server.Stop();
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace server {

class LocalGameServer {
public:
    struct Options {
        std::string executable{};           // the orchard-server program
        std::string database = ":memory:";  // --db
        std::string contentRoot{};          // --content; empty: the server's own default
        bool control = false;               // --control: the fault switches, for tests
        // ORCHARD_SIGNING_SECRET for the server: none keeps this process's
        // environment as it is; an empty text removes the variable.
        std::optional<std::string> secret{};
        std::vector<std::string> extraArguments{};
        int startMilliseconds = 10000;  // the wait for the "listening" line
        int stopMilliseconds = 10000;   // the wait for the exit
    };

    LocalGameServer() = default;
    // Stops the server if it still runs.
    ~LocalGameServer();
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    // True once the server listens; otherwise false with the reason (the
    // server is then stopped, and exitStatus says how it ended).
    bool Start(const Options& options, std::string* error = nullptr);
    bool running() const { return pid_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT/"
    std::string baseUrl() const;
    // What the server printed on its standard output up to its "listening" line.
    const std::string& output() const { return output_; }

    // Sends the signal and waits for the exit: the exit status (128 + the
    // signal when a signal ended it), or -1 when it had to be killed or was
    // not running.
    int Stop(int signal = 15);
    int exitStatus() const { return exitStatus_; }

private:
    bool Launch(const Options& options, std::string* error);
    bool WaitForListening(int milliseconds, std::string& why);

    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    int port_ = 0;
    int exitStatus_ = -1;
    int stopMilliseconds_ = 10000;
    std::string output_;
};

}  // namespace server
