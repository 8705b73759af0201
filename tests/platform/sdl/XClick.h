#pragma once
// Synthetic mouse input for the window tests: a left click sent through the
// X server's test extension, as a real mouse's would arrive, at a point of
// the first top-level window of a given size; drags and wheel notches too.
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
    // Presses the left button at (x0, y0), moves to (x1, y1) in `steps` moves a
    // frame or so apart and lets go there.
    bool DragAt(int width, int height, int x0, int y0, int x1, int y1, int steps = 12);
    // Turns the wheel at (x, y) by whole notches: positive away from the player.
    bool WheelAt(int width, int height, int x, int y, int notches);

private:
    unsigned long FindWindow(int width, int height);
    // The root window's point of a point of that window; false without the window.
    bool ToRoot(int width, int height, int x, int y, int& rootX, int& rootY);
    void* display_ = nullptr;
    void* library_ = nullptr;
    int (*fakeButton_)(void*, unsigned int, int, unsigned long) = nullptr;
    int (*fakeMotion_)(void*, int, int, int, unsigned long) = nullptr;
};

}  // namespace sdltest
