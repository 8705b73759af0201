/*
 * Runs a private Xvfb for the tests and points this process's environment at it, so that SDL and X
 * clients opened afterwards land on that server. Start spawns it and waits on a pipe for its
 * display number; Stop, also run by the destructor, ends it and reaps the child.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

// The GL driver leaves allocations behind when SDL unloads it; leak reports
// about them would fail every window test, so this binary does not look for leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace sdltest {

bool XvfbServer::Installed() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/Xvfb").c_str(), X_OK) == 0) return true;
    return false;
}

bool XvfbServer::Start(int width, int height) {
    Stop();
    if (!Installed()) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    // Only the write end is passed on to Xvfb, which gets its number as an argument.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::string fd = std::to_string(fds[1]);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed, an Xvfb that exits early ends the pipe, and the read below returns
    // instead of waiting out the time limit.
    close(fds[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(fds[0]);
        return false;
    }
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 30000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(fds[0]);
    // Empty means that Xvfb exited or stayed silent for 30 seconds; Stop reaps the child.
    if (number.empty()) {
        Stop();
        return false;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("WAYLAND_DISPLAY");
    return true;
}

void XvfbServer::Stop() {
    // kill with 0 or -1 would signal a whole group of processes, so only a real child's id gets
    // through.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        unsetenv("DISPLAY");
    }
    pid_ = -1;
    display_.clear();
}

XvfbServer::~XvfbServer() { Stop(); }

}  // namespace sdltest
