#pragma once
// The check of injection across scenes: SceneInstallerForTest binds a
// SceneService in one scene's context; RetrieveServiceSecondScene, in a scene
// loaded after it, says on the log's error level whether it received it.
#include <memory>

#include "kernel/di/DiContainer.h"
#include "kernel/di/Installer.h"
#include "platform/scene/Component.h"

namespace devtools {

class SceneService {
public:
    int testNumber = 0;
};

// SceneService to itself, as one instance.
class SceneInstallerForTest : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

class RetrieveServiceSecondScene : public platform::Component, public kernel::IInjectable {
public:
    std::shared_ptr<SceneService> service;
    void Inject(kernel::DiContainer& container) override;
    // "Servicio encontrado" when the service was given, "No está el servicio" when not.
    void OnInject() override;
};

}  // namespace devtools
