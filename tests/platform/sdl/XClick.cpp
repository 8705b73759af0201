/*
 * Drives the mouse of an X display through XTest calls looked up at run time in libXtst, so a
 * missing library only leaves ok() false. Each action finds the window by its size, turns window
 * pixels into root coordinates, moves the pointer there and then sends button events. No window id
 * is kept between actions, so the window may move or be replaced in between.
 */
#include "XClick.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace sdltest {

XClick::XClick(const std::string& display) {
    display_ = XOpenDisplay(display.c_str());
    library_ = dlopen("libXtst.so.6", RTLD_NOW);
    if (!library_) return;
    fakeButton_ = reinterpret_cast<decltype(fakeButton_)>(dlsym(library_, "XTestFakeButtonEvent"));
    fakeMotion_ = reinterpret_cast<decltype(fakeMotion_)>(dlsym(library_, "XTestFakeMotionEvent"));
}

XClick::~XClick() {
    // The display closes first because libXtst hooks into that closing and its code must still be
    // loaded.
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
    if (library_) dlclose(library_);
}

unsigned long XClick::FindWindow(int width, int height) {
    auto* dpy = static_cast<Display*>(display_);
    Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(dpy, root, &root, &parent, &children, &count)) return 0;
    // Children come bottom to top in stacking order, so of two viewable windows of this size the
    // lower one is taken.
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable && a.width == width &&
            a.height == height)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

bool XClick::WindowShown(int width, int height) { return display_ && FindWindow(width, height) != 0; }

bool XClick::ToRoot(int width, int height, int x, int y, int& rootX, int& rootY) {
    auto* dpy = static_cast<Display*>(display_);
    Window window = FindWindow(width, height);
    if (!window) return false;
    Window child = 0;
    XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), x, y, &rootX, &rootY, &child);
    return true;
}

bool XClick::ClickAt(int width, int height, int x, int y) {
    if (!ok()) return false;
    auto* dpy = static_cast<Display*>(display_);
    int rootX = 0, rootY = 0;
    if (!ToRoot(width, height, x, y, rootX, rootY)) return false;
    fakeMotion_(dpy, DefaultScreen(dpy), rootX, rootY, 0);
    // Waits until the server has handled the move, so the press lands at the new point.
    XSync(dpy, False);
    fakeButton_(dpy, 1, True, 0);
    fakeButton_(dpy, 1, False, 0);
    XSync(dpy, False);
    return true;
}

bool XClick::DragAt(int width, int height, int x0, int y0, int x1, int y1, int steps) {
    if (!ok() || steps < 1) return false;
    auto* dpy = static_cast<Display*>(display_);
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    if (!ToRoot(width, height, x0, y0, fromX, fromY) || !ToRoot(width, height, x1, y1, toX, toY)) return false;
    constexpr unsigned long kFrameMs = 20;  // the server holds each event this long: about a frame apart
    fakeMotion_(dpy, DefaultScreen(dpy), fromX, fromY, 0);
    fakeButton_(dpy, 1, True, kFrameMs);
    // Multiplying before dividing makes the last move land exactly on the end: from 60 to 500 in
    // 12 steps gives 96, 133 and so on up to 500.
    for (int i = 1; i <= steps; ++i)
        fakeMotion_(dpy, DefaultScreen(dpy), fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps,
                    kFrameMs);
    fakeButton_(dpy, 1, False, kFrameMs);
    XSync(dpy, False);
    return true;
}

bool XClick::WheelAt(int width, int height, int x, int y, int notches) {
    if (!ok()) return false;
    auto* dpy = static_cast<Display*>(display_);
    int rootX = 0, rootY = 0;
    if (!ToRoot(width, height, x, y, rootX, rootY)) return false;
    fakeMotion_(dpy, DefaultScreen(dpy), rootX, rootY, 0);
    const unsigned int button = notches > 0 ? 4 : 5;  // X's wheel up (away) and down
    // X reports a notch as a press and release of button 4 or 5, so -6 sends six pairs on button 5
    // and 0 sends none.
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        fakeButton_(dpy, button, True, 60);
        fakeButton_(dpy, button, False, 0);
    }
    XSync(dpy, False);
    return true;
}

}  // namespace sdltest
