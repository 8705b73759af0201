/*
 * Starts the server as a child process and learns its port by reading the pipe that replaces the
 * child's standard output. Start runs Launch and then WaitForListening; if the second fails, Stop
 * kills and reaps the child before the reason is returned. pid_ is the shared state: it is
 * positive from a successful fork until Stop has reaped the child, and running() rests on it.
 */
#include "server/LocalGameServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "server/CoreServerSettings.h"

extern char** environ;

namespace server {
namespace {

constexpr const char* kListening = "listening on 127.0.0.1:";

// Waits for the child's exit without sleeping (a pidfd turns readable when it
// ends), then reaps it, killing it when the wait ran out.
int WaitForExit(pid_t pid, int milliseconds) {
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    // The pidfd only provides the bounded wait; the exit status still has to come from waitpid.
    if (pidfd >= 0) {
        pollfd p{pidfd, POLLIN, 0};
        poll(&p, 1, milliseconds);
        close(pidfd);
    }
    int status = 0;
    // With WNOHANG a child that is still running gives 0 instead of its pid, which means the wait
    // ran out. SIGKILL cannot be caught, so the blocking waitpid that follows does end.
    if (waitpid(pid, &status, WNOHANG) != pid) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    // A server that exits with 3 gives 3; one ended by SIGTERM gives 128 + 15 = 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> Environment(const std::optional<std::string>& secret) {
    // The "=" belongs to the prefix so that a variable whose longer name merely begins the same
    // way is kept.
    std::string prefix = std::string(CoreServerSettings::kSecretEnvironmentVariable) + "=";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!secret || std::strncmp(*e, prefix.c_str(), prefix.size()) != 0) env.emplace_back(*e);
    // Any inherited value was dropped above, so the new one is the only entry of that name. An
    // empty secret adds nothing, which leaves the variable unset.
    if (secret && !secret->empty()) env.push_back(prefix + *secret);
    return env;
}

// The pointers borrow the strings' storage, so the vector must outlive them and stay unchanged.
// execve needs the closing null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

LocalGameServer::~LocalGameServer() {
    if (running()) Stop();
    if (stdoutFd_ >= 0) close(stdoutFd_);
}

std::string LocalGameServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

bool LocalGameServer::Start(const Options& options, std::string* error) {
    if (running()) {
        if (error) *error = "the local game server already runs";
        return false;
    }
    output_.clear();
    port_ = 0;
    exitStatus_ = -1;
    stopMilliseconds_ = options.stopMilliseconds;
    if (!Launch(options, error)) return false;
    std::string why;
    if (WaitForListening(options.startMilliseconds, why)) return true;
    // Reaps the child as well, so a later Start is possible. A failed execve shows up here as
    // status 127, a server killed here as 128 + 9 = 137.
    exitStatus_ = Stop(SIGKILL);
    if (error)
        *error = options.executable + " " + why +
                 (exitStatus_ >= 0 ? " (exit status " + std::to_string(exitStatus_) + ")" : "");
    return false;
}

bool LocalGameServer::Launch(const Options& options, std::string* error) {
    std::vector<std::string> args = {options.executable, "--port", "0", "--db", options.database};
    if (!options.contentRoot.empty()) args.insert(args.end(), {"--content", options.contentRoot});
    if (options.control) args.push_back("--control");
    args.insert(args.end(), options.extraArguments.begin(), options.extraArguments.end());
    std::vector<std::string> env = Environment(options.secret);
    // Built before the fork, so the child allocates no memory between fork and execve, where
    // another thread's lock could be held forever.
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);

    int pipeFds[2];
    // O_CLOEXEC keeps both pipe ends out of the new program; the copy that dup2 makes on standard
    // output does not inherit the flag and stays open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        if (error) *error = std::string("no pipe for the local game server: ") + std::strerror(errno);
        return false;
    }
    pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // Never outlive the game; the parent may have gone before this line.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would follow; the changed parent
        // pid reveals that case.
        if (getppid() != parent) _exit(1);
        dup2(pipeFds[1], STDOUT_FILENO);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // While the parent held this end, read would never report end of file after the child's death.
    close(pipeFds[1]);
    if (pid_ < 0) {
        close(pipeFds[0]);
        if (error) *error = std::string("cannot start the local game server: ") + std::strerror(errno);
        return false;
    }
    // Closes the pipe of an earlier run. The new read end stays open after startup, because
    // writing to a pipe without a reader would raise SIGPIPE in the server.
    if (stdoutFd_ >= 0) close(stdoutFd_);
    stdoutFd_ = pipeFds[0];
    return true;
}

bool LocalGameServer::WaitForListening(int milliseconds, std::string& why) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The newline is required because a read may stop inside the number: "8080" cut after "80"
    // would otherwise pass for port 80.
    auto listening = [&] {
        size_t at = output_.find(kListening);
        return at != std::string::npos && output_.find('\n', at) != std::string::npos;
    };
    while (!listening()) {
        // Recomputed from the fixed deadline on each pass, so output arriving in small pieces
        // cannot extend the wait.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{stdoutFd_, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) != 1) {
            why = "did not report listening within " + std::to_string(milliseconds) + " ms";
            return false;
        }
        char buffer[256];
        ssize_t n = read(stdoutFd_, buffer, sizeof buffer);
        // poll also returns 1 when the child closes its end; read then gives 0, so an early exit
        // is noticed without waiting for the deadline.
        if (n <= 0) {
            why = "ended before listening";
            return false;
        }
        output_.append(buffer, static_cast<size_t>(n));
    }
    const char* digits = output_.c_str() + output_.find(kListening) + std::strlen(kListening);
    char* end = nullptr;
    long port = std::strtol(digits, &end, 10);
    // end equals digits when no number follows the text; 0 and anything above 65535 are refused
    // too.
    if (end == digits || port <= 0 || port > 65535) {
        why = "reported no port it listens on";
        return false;
    }
    port_ = static_cast<int>(port);
    return true;
}

int LocalGameServer::Stop(int signal) {
    if (pid_ <= 0) return -1;
    // Until it is reaped, the child's pid cannot be given to another process, so the signal
    // reaches the right one.
    kill(pid_, signal);
    exitStatus_ = WaitForExit(pid_, stopMilliseconds_);
    // Makes running() false and turns a second Stop into a plain -1, with no signal sent to a pid
    // that may have been reused.
    pid_ = -1;
    port_ = 0;
    return exitStatus_;
}

}  // namespace server
