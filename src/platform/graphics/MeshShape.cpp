/*
 * Reads an object's placeholder shape, size and colour from scene fields, turning the shape's name
 * into the enum and logging a name it doesn't know.
 */
#include "platform/graphics/MeshShape.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/UiTypes.h"

namespace platform {

// Matching is exact and case-sensitive; on false, `out` is not written, so the caller's value
// survives.
bool MeshShape::ShapeFromName(const std::string& name, Shape& out) {
    if (name == "box") out = Shape::Box;
    else if (name == "cylinder") out = Shape::Cylinder;
    else if (name == "plane") out = Shape::Plane;
    else return false;
    return true;
}

void MeshShape::Deserialize(SceneFields& fields) {
    if (fields.Has("shape")) {
        std::string name = fields.String("shape");
        if (!ShapeFromName(name, shape)) {
            // A component without an object is reported with an empty owner name.
            std::string owner = gameObject() ? gameObject()->name() : std::string();
            Log::Error("MeshShape on '" + owner + "': unknown shape '" + name + "' (box, cylinder or plane); drawn as a box");
        }
    }
    size = fields.Vector3Field("size", size);
    color = ui_fields::ReadColor(fields, "color", color);
}

}  // namespace platform
