#pragma once
// The installers of the kernel: scene components that bind, when their
// context is built, the container itself, the kernel's scene objects and
// settings assets, the message bus and the injection contexts. Settings are
// fields set with the scene: asset names (content/settings/<name>.json) or
// references to scene objects.
#include <string>

#include "kernel/Kernel.h"
#include "kernel/di/Context.h"
#include "kernel/di/Installer.h"
#include "kernel/extensions/ColorLibrary.h"
#include "kernel/notifications/LocalPushNotificationApi.h"
#include "kernel/scenes/RestartManager.h"
#include "platform/scene/Object.h"

namespace kernel {

// The container under "MainContainer"; KernelSettings (asset `settings`);
// GameSettings (asset `gameSettings`); Kernel, RestartManager and
// LocalPushNotificationApi (scene objects `kernel`, `restartManager`,
// `notificationApi`). Each as one instance.
class DIKernelInstaller : public Installer {
public:
    std::string settings;
    std::string gameSettings;
    platform::Ref<Kernel> kernel;
    platform::Ref<RestartManager> restartManager;
    platform::Ref<LocalPushNotificationApi> notificationApi;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(DiContainer& container) override;
};

// TaskManagerSettings (asset `settings`), one instance shared by every task and manager.
class DITaskManagerInstaller : public Installer {
public:
    std::string settings;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(DiContainer& container) override;
};

// The project-wide context (scene object `mainProjectContext`).
class DIInjectionContextInstaller : public Installer {
public:
    platform::Ref<ProjectContext> mainProjectContext;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(DiContainer& container) override;
};

// IMessageBus and IMessageBusGlobalSubscriber to one MessageBusController,
// made when the container starts, whose global and local buses are two new
// MessageBus objects of its own.
class DIMessageBusInstaller : public Installer {
public:
    void InstallBindings(DiContainer& container) override;
};

// ColorLibrary and IColorLibrary to one colour library (asset `colorLibrary`).
class DIColorLibraryInstaller : public Installer {
public:
    std::string colorLibrary;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(DiContainer& container) override;
};

// Only keeps a KernelSettings asset (`settings`) referenced by a scene.
class KernelHack : public platform::Component {
public:
    std::shared_ptr<KernelSettings> settings;
    void Deserialize(platform::SceneFields& fields) override;
};

}  // namespace kernel
