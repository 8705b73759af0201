#pragma once
// Reading the world components' references to objects of their scene or template.
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta::world {

inline void ReadObject(platform::SceneFields& fields, const std::string& key, platform::Ref<platform::GameObject>& out) {
    fields.Object(key, [&out](platform::GameObject* o) { out = o; });
}

inline void ReadObjects(platform::SceneFields& fields, const std::string& key,
                        std::vector<platform::Ref<platform::GameObject>>& out) {
    fields.Objects(key, [&out](std::vector<platform::GameObject*> objects) {
        out.assign(objects.begin(), objects.end());
    });
}

}  // namespace quorvanta::world
