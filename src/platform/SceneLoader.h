#pragma once
// Builds scenes from their JSON description:
//
//   {"objects": [{"name": "Kernel", "active": true, "dontDestroyOnLoad": true,
//                 "components": [{"type": "Kernel", "tasks": "Kernel/BootTasks"}],
//                 "children": [ ... ]}]}
//
// Component members besides "type" are that component's serialized fields.
// An object may give its transform: "position", "eulerAngles" (degrees) and
// "scale", each [x, y, z].
#include <optional>
#include <string>

namespace platform {

class Engine;
class GameObject;
class Scene;

class SceneLoader {
public:
    static std::string ScenePath(const std::string& contentRoot, const std::string& sceneName);
    static std::optional<std::string> ReadSceneFile(const std::string& contentRoot, const std::string& sceneName);
    // Bad text is logged and leaves the scene empty.
    static bool Build(Engine& engine, Scene& scene, const std::string& json);
    // See Engine::Instantiate.
    static GameObject* Instantiate(Engine& engine, GameObject& original, GameObject* parent);
};

}  // namespace platform
