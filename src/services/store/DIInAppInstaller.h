#pragma once
// Binds the store purchases: the scene's store layer (field
// "nativeInAppSystem", under INativeInAppSystem, NativeInAppSystem and its
// own class), the settings asset (field "InAppSettings"), the scene's
// InAppSystem (field "inAppSystem", also as IInAppSystem), a new
// InGameSystem (also as IInGameSystem) and the pending purchases of the
// application's data folder, each as one instance.
//
//   {"type": "DIInAppInstaller", "InAppSettings": "InAppSettings",
//    "nativeInAppSystem": "Kernel/Store", "inAppSystem": "Kernel/Store"}
#include <string>

#include "kernel/di/Installer.h"
#include "platform/scene/Object.h"

namespace services {

class NativeInAppSystemYondra;
class InAppSystem;

class DIInAppInstaller : public kernel::Installer {
public:
    std::string InAppSettings = "InAppSettings";
    platform::Ref<NativeInAppSystemYondra> nativeInAppSystem;
    platform::Ref<InAppSystem> inAppSystem;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace services
