#pragma once
// The screen the UI tree is laid out on, in pixels; one per engine. The
// window backend sets it from the window, tests set it as they need.
#include "platform/ui/UiTypes.h"

namespace platform {

class Screen {
public:
    static Screen& Current();

    float width() const { return width_; }
    float height() const { return height_; }
    Vector2 size() const { return {width_, height_}; }
    void SetSize(float width, float height);

    // The part of the screen clear of notches and rounded corners, in pixels;
    // the whole screen unless the device reports less.
    Rect safeArea() const { return hasSafeArea_ ? safeArea_ : Rect{0, 0, width_, height_}; }
    void SetSafeArea(Rect area);

private:
    float width_ = 1080;
    float height_ = 1920;
    Rect safeArea_;
    bool hasSafeArea_ = false;
};

}  // namespace platform
