/*
 * Looks through the loaded scene contexts in two passes, so that a match in the component's own
 * scene wins over an earlier context from another scene.
 */
#include "devtools/SceneContainers.h"

#include "kernel/di/Context.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"

namespace devtools {

std::shared_ptr<kernel::DiContainer> FindSceneContainer(const platform::Component* of) {
    auto contexts = platform::Engine::Current().FindObjectsOfType<kernel::SceneContext>();
    // A null component, or one without a game object, goes straight to the fallback pass.
    if (of && of->gameObject())
        for (auto* context : contexts)
            if (context->container() && context->gameObject()->scene() == of->gameObject()->scene())
                return context->container();
    for (auto* context : contexts)
        if (context->container()) return context->container();
    return nullptr;
}

}  // namespace devtools
