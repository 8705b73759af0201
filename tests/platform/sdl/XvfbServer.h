#pragma once
// A virtual X display for the window tests: Xvfb started on a display number
// it picks itself, with DISPLAY pointed at it while it runs.
#include <sys/types.h>

#include <string>

namespace sdltest {

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    static bool Installed();
    // One screen of that size, 24-bit. False when Xvfb is missing or does not start.
    bool Start(int width = 1280, int height = 1024);
    void Stop();
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace sdltest
