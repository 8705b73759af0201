/*
 * Gives access to the engine's screen service and stores its size and safe area.
 */
#include "platform/ui/Screen.h"

#include <stdexcept>

#include "platform/core/Engine.h"

namespace platform {

Screen& Screen::Current() { return Engine::Current().Service<Screen>(); }

void Screen::SetSize(float width, float height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Screen::SetSize needs a positive width and height");
    width_ = width;
    height_ = height;
}

void Screen::SetSafeArea(Rect area) {
    // Kept as given: a later SetSize does not rescale it.
    safeArea_ = area;
    hasSafeArea_ = true;
}

}  // namespace platform
