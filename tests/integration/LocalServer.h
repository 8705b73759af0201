#pragma once
// Runs orchard-server for a test: started on a free loopback port with an
// in-memory database and the fault switches on, waited for until it prints its
// "listening" line, stopped (SIGTERM) when the test ends. Every wait is bounded.
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

class LocalServer {
public:
    static constexpr const char* kSecret = "integration-s3cr3t";

    struct Options {
        std::string contentRoot;  // empty: the packaged content
        std::string secret = kSecret;
        std::vector<std::string> extraArguments;
    };

    LocalServer();  // default options
    explicit LocalServer(Options options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool running() const { return pid_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT/"
    std::string baseUrl() const;
    // What the server printed on its standard output before "listening", and that line.
    const std::string& output() const { return output_; }

    // Sends the signal and waits (bounded) for the exit; the exit status, or -1
    // when it had to be killed.
    int Stop(int signal = 15);
    // The exit status once stopped, or once it failed to start.
    int exitStatus() const { return exitStatus_; }

private:
    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    int port_ = 0;
    int exitStatus_ = -1;
    std::string output_;
};

}  // namespace testsupport
