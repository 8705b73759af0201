#pragma once
// Where the developer screens and self-tests find their collaborators.
#include <memory>

#include "kernel/di/DiContainer.h"

namespace platform {
class Component;
}

namespace devtools {

// The container of the scene context in the component's own scene, else of the
// first loaded scene context that has one; null when none has.
std::shared_ptr<kernel::DiContainer> FindSceneContainer(const platform::Component* of = nullptr);

}  // namespace devtools
