#pragma once
// Takes over the injection of every scene the engine builds. For each new
// scene: a ProjectContext in it (the first one of the run) installs into the
// project container and is kept across scene loads; a SceneContext in it gets
// a child container of the project's and installs into that. Then the eager
// bindings are made, every new injectable component is injected from its
// scene's container (the project's when the scene has no context), OnInject
// runs on every new component in hierarchy order, and the new containers'
// initialisables run. A failed injection is logged and the others go on.
#include <memory>
#include <string>
#include <vector>

#include "kernel/di/Context.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Engine.h"

namespace kernel {

class CompositionRoot {
public:
    // `project` holds bindings made in code before any context (an empty one when none).
    explicit CompositionRoot(platform::Engine& engine, std::shared_ptr<DiContainer> project = nullptr);
    ~CompositionRoot();
    CompositionRoot(const CompositionRoot&) = delete;
    CompositionRoot& operator=(const CompositionRoot&) = delete;

    const std::shared_ptr<DiContainer>& projectContainer() const { return project_; }
    // Loads the scene that holds the project context, additively, unless a
    // project context is already in place. False when the scene is missing.
    bool LoadProjectContext(const std::string& sceneName = "ProjectContext");

private:
    void OnSceneBuilt(platform::Scene& scene, const std::vector<platform::Component*>& added);

    platform::Engine& engine_;
    std::shared_ptr<DiContainer> project_;
    platform::Ref<ProjectContext> projectContext_;
};

}  // namespace kernel
