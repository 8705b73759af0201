#pragma once
// Copies of templates made at run time by pools and controllers: the copy is
// injected through the given container before it wakes, as objects built
// with their scene are.
#include "kernel/di/DiContainer.h"
#include "platform/scene/GameObject.h"

namespace presentation {

// A copy of `original` under `parent` (the active scene without one), named
// "<template>(Clone)", injected through `container` when there is one. Null
// (logged) without a template.
platform::GameObject* InstantiateInjected(platform::GameObject* original, platform::GameObject* parent,
                                          kernel::DiContainer* container);

}  // namespace presentation
