#pragma once
// Binds the ads network's settings asset (named by the field
// "IronSourceSettings") and the scene's VideoAdSystem (field
// "videoAdSystem"), each as one instance. A settings asset that is missing
// or a reference that is not set is logged and left unbound.
#include <string>

#include "kernel/di/Installer.h"
#include "platform/scene/Object.h"
#include "services/VideoAdSystem.h"

namespace services {

class DIVideoAdInstaller : public kernel::Installer {
public:
    std::string IronSourceSettings = "IronSourceSettings";
    platform::Ref<VideoAdSystem> videoAdSystem;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace services
