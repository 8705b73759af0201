#pragma once
// Plain values of the UI tree: points, rectangles and colours, and how scene
// files write them ("anchorMin": [0, 1], "color": "#FFCC00FF" or [1, 0.8, 0, 1]).
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace platform {

class SceneFields;

// Axis-aligned rectangle given by its lower-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Edges included.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

namespace ui_fields {
Vector2 ReadVector2(const SceneFields& fields, const std::string& key, Vector2 fallback);
// A bad colour is logged and gives the fallback.
Color ReadColor(const SceneFields& fields, const std::string& key, Color fallback);
}  // namespace ui_fields

}  // namespace platform
