/*
 * Copies a template and injects the copy inside Instantiate's callback; without a container the
 * copy is still made, only not injected.
 */
#include "presentation/InjectedCopy.h"

#include "platform/scene/Templates.h"

namespace presentation {

platform::GameObject* InstantiateInjected(platform::GameObject* original, platform::GameObject* parent,
                                          kernel::DiContainer* container) {
    return platform::Templates::Instantiate(original, parent, [container](platform::GameObject& copy) {
        if (container) container->InjectGameObject(copy);
    });
}

}  // namespace presentation
