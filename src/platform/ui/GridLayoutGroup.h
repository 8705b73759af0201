#pragma once
// Lays out the active children of its object in a grid of equal cells,
// row by row from the upper left, centred in the object's rectangle: each
// child's RectTransform is anchored at the parent's centre, sized to the
// cell and placed at its cell. Runs after the frame's updates, so children
// added in a frame are placed before it is drawn (and on LayoutNow).
//
//   {"type": "GridLayoutGroup", "cellSize": [200, 220], "spacing": [24, 24], "columns": 4}
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace platform {

class GridLayoutGroup : public Component {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    int columns = 1;  // at least 1

    void Deserialize(SceneFields& fields) override;
    void LateUpdate() override { LayoutNow(); }
    void LayoutNow();
};

}  // namespace platform
