#include "kernel/di/InjectionSystem.h"

#include "kernel/di/Context.h"

namespace kernel {
namespace {

// Weak: a stale scene's container must read as absent, not be used after its scene.
std::weak_ptr<DiContainer>& Current() {
    static std::weak_ptr<DiContainer> current;
    return current;
}

}  // namespace

std::shared_ptr<DiContainer> InjectionSystem::Container() { return Current().lock(); }

void InjectionSystem::UpdateContext(const SceneContext* sceneContext) {
    SetContainer(sceneContext ? sceneContext->container() : nullptr);
}

void InjectionSystem::SetContainer(const std::shared_ptr<DiContainer>& container) { Current() = container; }

}  // namespace kernel
