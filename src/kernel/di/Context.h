#pragma once
// The scene components that own a container: the project context, which lives
// for the whole run, and a scene's context, which lives with its scene and
// falls back to the project's bindings. A context runs its installers when its
// scene is built: those of the objects listed in its "installers" field, in
// that order, or else those on its own object and below it, in hierarchy
// order. It ticks its container every frame and disposes it when destroyed.
#include <memory>
#include <vector>

#include "kernel/di/DiContainer.h"
#include "kernel/di/Installer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kernel {

class Context : public platform::Component {
public:
    void Deserialize(platform::SceneFields& fields) override;
    void Update() override;
    void OnDestroy() override;

    // Null until installed.
    const std::shared_ptr<DiContainer>& container() const { return container_; }
    std::vector<Installer*> Installers() const;
    // Takes `container` as this context's own and runs the installers into it;
    // an installer that fails is logged and the others still run.
    void Install(std::shared_ptr<DiContainer> container);
    bool installed() const { return container_ != nullptr; }

private:
    std::vector<platform::Ref<platform::GameObject>> installerObjects_;
    bool hasInstallerList_ = false;
    std::shared_ptr<DiContainer> container_;
};

class ProjectContext : public Context {};

class SceneContext : public Context {};

}  // namespace kernel
