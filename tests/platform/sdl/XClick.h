#pragma once
// Synthetic mouse input for the window tests: a left click sent through the
// X server's test extension, as a real mouse's would arrive, at a point of
// the first top-level window of a given size.
#include <string>

namespace sdltest {

class XClick {
public:
    // Connects to the display; `ok()` is false when it or the test extension is missing.
    explicit XClick(const std::string& display);
    ~XClick();
    XClick(const XClick&) = delete;
    XClick& operator=(const XClick&) = delete;
    bool ok() const { return display_ && fakeButton_ && fakeMotion_; }

    // Whether a mapped top-level window of that size is up.
    bool WindowShown(int width, int height);
    // Moves the pointer to (x, y) of that window (pixels from its top left) and clicks the left button.
    bool ClickAt(int width, int height, int x, int y);

private:
    unsigned long FindWindow(int width, int height);
    void* display_ = nullptr;
    void* library_ = nullptr;
    int (*fakeButton_)(void*, unsigned int, int, unsigned long) = nullptr;
    int (*fakeMotion_)(void*, int, int, int, unsigned long) = nullptr;
};

}  // namespace sdltest
