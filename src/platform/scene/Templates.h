#pragma once
// Object templates ("prefabs"): object trees described as JSON, each file
// holding one object as a scene file does,
//
//   {"name": "Crate", "components": [{"type": "BoxAnimationHelper", "posBox": "Crate/Box"}],
//    "children": [{"name": "Box"}]}
//
// built once as inert objects (their components never run) and copied into
// the scenes. References inside a template resolve within it. Built-in
// templates live under content/templates/ (Resources.h); bundles carry their
// own. An object of a scene can serve as a template as well.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/scene/GameObject.h"

namespace platform {

class SceneFields;

class Templates {
public:
    // A copy of the template under `parent` (the active scene without one),
    // named as the engine names copies: the template's name + "(Clone)".
    // `prepare` runs on the built copy before it wakes. Null (logged) when the
    // template is absent or can't be copied.
    static GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr,
                                   const std::function<void(GameObject&)>& prepare = {});

    // A template set on a component in a scene file: an object of the scene
    // ("objectTemplate": "Templates/Box") or a built-in template
    // ("objectTemplate": {"template": "World/Box"}). `assign` gets it (null
    // when not found) once the scene's references resolve.
    static void Read(SceneFields& fields, const std::string& key, std::function<void(GameObject*)> assign);
    // The same for a value nested in a field (an element of a list).
    static void ReadValue(SceneFields& fields, const nlohmann::ordered_json& value,
                          std::function<void(GameObject*)> assign);
};

}  // namespace platform
