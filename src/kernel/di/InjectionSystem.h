#pragma once
// The class-wide holder of the current scene's container, through which
// menus, pools and scroll lists inject the copies they make at run time.
#include <memory>

#include "kernel/di/DiContainer.h"

namespace kernel {

class SceneContext;

class InjectionSystem {
public:
    // The container of the current scene; null when unset or when the scene
    // context that owned it is gone.
    static std::shared_ptr<DiContainer> Container();
    // Makes that scene context's container the current one (none for null).
    static void UpdateContext(const SceneContext* sceneContext);
    static void SetContainer(const std::shared_ptr<DiContainer>& container);
};

}  // namespace kernel
