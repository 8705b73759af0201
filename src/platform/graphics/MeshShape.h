#pragma once
// How an object of the world looks until it has art: a simple shape (a box,
// an upright cylinder or a flat plane) of a size and a colour, centred on the
// object and placed by its transform. Headless it only keeps them; the window
// backend draws it shaded, seen through the camera.
//
//   {"type": "MeshShape", "shape": "cylinder", "size": [2, 1, 2], "color": "#7AB648"}
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {

class MeshShape : public Component {
public:
    // Box: size x, y, z. Cylinder: diameter x (and z), height y. Plane: x by z, lying flat.
    enum class Shape { Box, Cylinder, Plane };

    Shape shape = Shape::Box;
    Vector3 size{1, 1, 1};
    Color color;

    // An unknown shape name is logged and leaves the box.
    void Deserialize(SceneFields& fields) override;

    // "box", "cylinder", "plane"; false for anything else.
    static bool ShapeFromName(const std::string& name, Shape& out);
};

}  // namespace platform
