#include "LocalServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "TestSupport.h"

extern char** environ;

namespace testsupport {
namespace {

constexpr int kStartMilliseconds = 10000;
constexpr int kStopMilliseconds = 10000;

// Waits for the child's exit without sleeping: a pidfd becomes readable when it ends.
int WaitForExit(pid_t pid, int milliseconds) {
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd p{pidfd, POLLIN, 0};
        poll(&p, 1, milliseconds);
        close(pidfd);
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

LocalServer::LocalServer() : LocalServer(Options{}) {}

LocalServer::LocalServer(Options options) {
    std::string content = options.contentRoot.empty() ? ContentRoot() : options.contentRoot;
    std::vector<std::string> args = {ORCHARD_SERVER_EXE, "--port", "0", "--db", ":memory:", "--content", content,
                                     "--control"};
    args.insert(args.end(), options.extraArguments.begin(), options.extraArguments.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ORCHARD_SIGNING_SECRET=", 23) != 0) env.emplace_back(*e);
    if (!options.secret.empty()) env.push_back("ORCHARD_SIGNING_SECRET=" + options.secret);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("LocalServer: no pipe");
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(pipeFds[1]);
    stdoutFd_ = pipeFds[0];
    if (pid_ < 0) throw std::runtime_error("LocalServer: cannot fork");

    // Read until the "listening" line, or the exit, or the deadline.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMilliseconds);
    const std::string marker = "listening on 127.0.0.1:";
    auto listening = [&] {
        size_t at = output_.find(marker);
        return at != std::string::npos && output_.find('\n', at) != std::string::npos;
    };
    while (!listening()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{stdoutFd_, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) != 1) break;
        char buffer[256];
        ssize_t n = read(stdoutFd_, buffer, sizeof buffer);
        if (n <= 0) break;  // the server ended
        output_.append(buffer, static_cast<size_t>(n));
    }
    if (!listening()) {
        exitStatus_ = Stop(SIGKILL);
        return;  // running() is false; the test reports it
    }
    port_ = std::stoi(output_.substr(output_.find(marker) + marker.size()));
}

LocalServer::~LocalServer() {
    if (running()) Stop();
    if (stdoutFd_ >= 0) close(stdoutFd_);
}

std::string LocalServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

int LocalServer::Stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    exitStatus_ = WaitForExit(pid_, kStopMilliseconds);
    pid_ = -1;
    return exitStatus_;
}

}  // namespace testsupport
