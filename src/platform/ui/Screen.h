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

private:
    float width_ = 1080;
    float height_ = 1920;
};

}  // namespace platform
