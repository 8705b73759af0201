#pragma once
// A scene component whose only work is to register bindings when its
// context's container is built. Its settings are fields set with the scene.
#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"

namespace kernel {

class Installer : public platform::Component {
public:
    virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace kernel
