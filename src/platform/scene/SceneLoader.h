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
#include <functional>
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
    static GameObject* Instantiate(Engine& engine, GameObject& original, GameObject* parent,
                                   const std::function<void(GameObject&)>& prepare = {});
    // Builds one object description ({"name": ..., "components": [...],
    // "children": [...]}) as the only root of `holder`, a scene of its own
    // that the engine does not run: its components are never registered,
    // woken or injected, so the tree stays an inert template to copy.
    // References inside it resolve within the tree. Null (logged) for bad text.
    static GameObject* BuildTemplate(Engine& engine, Scene& holder, const std::string& json,
                                     const std::string& fallbackName);

private:
    // Active flags and scene-file nodes go on the built objects once the tree is complete.
    template <typename Context>
    static void FinishObjects(Context& ctx);
};

}  // namespace platform
