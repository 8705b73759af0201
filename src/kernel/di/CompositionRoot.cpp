/*
 * Stands between the engine, which hands over each built scene with its new components, and the
 * containers that serve them. The work runs in phases over the whole component list, each leaning
 * on the one before: bindings must exist before eager objects are made, and injection comes before
 * OnInject and initialisation. The project container and the first project context are kept from
 * scene to scene.
 */
#include "kernel/di/CompositionRoot.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace kernel {

CompositionRoot::CompositionRoot(platform::Engine& engine, std::shared_ptr<DiContainer> project)
    : engine_(engine), project_(project ? std::move(project) : std::make_shared<DiContainer>(nullptr, "ProjectContext")) {
    engine_.SetInjector([this](platform::Scene& scene, const std::vector<platform::Component*>& added) {
        OnSceneBuilt(scene, added);
    });
}

// The injector holds this object's address, so it is taken off the engine before that address goes
// stale.
CompositionRoot::~CompositionRoot() { engine_.SetInjector(nullptr); }

bool CompositionRoot::LoadProjectContext(const std::string& sceneName) {
    if (projectContext_) return true;
    if (!engine_.LoadScene(sceneName, platform::LoadSceneMode::Additive)) return false;
    // OnSceneBuilt sets projectContext_ during the load, so null here means the scene was built
    // without one.
    if (!projectContext_) platform::Log::Error("#DI# Scene '" + sceneName + "' holds no ProjectContext");
    return projectContext_ != nullptr;
}

void CompositionRoot::OnSceneBuilt(platform::Scene& scene, const std::vector<platform::Component*>& added) {
    std::vector<Context*> installed;
    SceneContext* sceneContext = nullptr;
    for (auto* c : added) {
        if (!c->IsAlive()) continue;
        if (auto* pc = dynamic_cast<ProjectContext*>(c)) {
            if (projectContext_) {
                // A reloaded start-up scene brings its context again; the first one stays.
                platform::Log::Info("#DI# A second ProjectContext in scene '" + scene.name() + "' is ignored");
                continue;
            }
            projectContext_ = pc;
            engine_.DontDestroyOnLoad(pc->gameObject());
            pc->Install(project_);
            installed.push_back(pc);
        } else if (auto* sc = dynamic_cast<SceneContext*>(c); sc && !sceneContext) {
            sceneContext = sc;
        }
    }
    if (sceneContext) {
        // The child gets a bare pointer to its parent, so the project container must outlive it.
        sceneContext->Install(std::make_shared<DiContainer>(project_.get(), "SceneContext " + scene.name()));
        installed.push_back(sceneContext);
    }
    DiContainer& container = sceneContext ? *sceneContext->container() : *project_;

    auto guarded = [&](const std::string& what, const auto& step) {
        try {
            step();
        } catch (const std::exception& e) {
            platform::Log::Error("#DI# " + what + " failed in scene '" + scene.name() + "': " + e.what());
        }
    };
    // A newly installed project context stands first in the list, so its eager objects are made
    // before the scene's.
    for (auto* context : installed)
        guarded("Creating the eager bindings", [&] { context->container()->CreateEagerInstances(); });
    for (auto* c : added)
        if (auto* injectable = dynamic_cast<IInjectable*>(c); injectable && c->IsAlive())
            guarded("Injecting " + c->TypeName() + " on '" + c->name() + "'", [&] { injectable->Inject(container); });
    // A separate pass, so by the time OnInject runs the other components have had their turn at
    // injection.
    for (auto* c : added)
        if (c->IsAlive()) c->OnInject();
    for (auto* context : installed) guarded("Initialising", [&] { context->container()->InitializeAll(); });
}

}  // namespace kernel
