/*
 * Turns the fields set on scene objects into container bindings in two steps: Deserialize stores
 * asset names and object references, and InstallBindings later loads the assets and binds what it
 * finds. An asset that does not load or a reference that is empty is skipped without a binding, so
 * its absence shows only when something resolves the type. The message bus needs no fields and is
 * built by a factory.
 */
#include "kernel/KernelInstallers.h"

#include <nlohmann/json.hpp>

#include "kernel/GameSettings.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/tasks/TaskManagerSettings.h"
#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"

namespace kernel {
namespace {

// A settings asset of the running engine's content; none (logged) when it cannot be read.
template <typename T>
std::shared_ptr<T> LoadSettings(const std::string& name) {
    // An empty name means no asset was chosen and gives null without a read. Each successful call
    // makes a new object, so two loads of one asset share no state.
    if (name.empty()) return nullptr;
    auto json = platform::Content::ReadSettings(platform::Engine::Current().contentRoot(), name);
    return json ? std::make_shared<T>(T::FromJson(*json)) : nullptr;
}

template <typename T>
void BindObject(DiContainer& container, const platform::Ref<T>& object) {
    if (T* o = object.Get()) container.Bind<T>().FromInstance(o);
}

}  // namespace

void DIKernelInstaller::Deserialize(platform::SceneFields& fields) {
    settings = fields.String("settings");
    gameSettings = fields.String("gameSettings");
    fields.Ref("kernel", kernel);
    fields.Ref("restartManager", restartManager);
    fields.Ref("notificationApi", notificationApi);
}

void DIKernelInstaller::InstallBindings(DiContainer& container) {
    // Binds the address of the container itself, not a copy, so bindings added later are visible
    // through it too.
    container.Bind<DiContainer>().WithId("MainContainer").FromInstance(&container);
    if (auto s = LoadSettings<KernelSettings>(settings)) container.Bind<KernelSettings>().FromInstance(s);
    if (auto s = LoadSettings<corebase::GameSettings>(gameSettings))
        container.Bind<corebase::GameSettings>().FromInstance(s);
    BindObject(container, kernel);
    BindObject(container, restartManager);
    BindObject(container, notificationApi);
}

void DITaskManagerInstaller::Deserialize(platform::SceneFields& fields) { settings = fields.String("settings"); }

void DITaskManagerInstaller::InstallBindings(DiContainer& container) {
    if (auto s = LoadSettings<TaskManagerSettings>(settings)) container.Bind<TaskManagerSettings>().FromInstance(s);
}

void DIInjectionContextInstaller::Deserialize(platform::SceneFields& fields) {
    fields.Ref("mainProjectContext", mainProjectContext);
}

void DIInjectionContextInstaller::InstallBindings(DiContainer& container) { BindObject(container, mainProjectContext); }

void DIColorLibraryInstaller::Deserialize(platform::SceneFields& fields) {
    colorLibrary = fields.String("colorLibrary");
}

void DIColorLibraryInstaller::InstallBindings(DiContainer& container) {
    // One library object is bound under both types, so users of the interface and of the class see
    // the same colours.
    if (auto library = LoadSettings<ColorLibrary>(colorLibrary))
        container.Bind<ColorLibrary, IColorLibrary>().FromInstance(library);
}

void KernelHack::Deserialize(platform::SceneFields& fields) {
    // Loaded here instead of in an InstallBindings, so this is a separate object from the
    // KernelSettings bound in the container.
    settings = LoadSettings<KernelSettings>(fields.String("settings"));
}

void DIMessageBusInstaller::InstallBindings(DiContainer& container) {
    // AsSingle makes the three types resolve to one controller; otherwise a sender and a
    // subscriber using different interfaces could end up on different buses.
    container.Bind<MessageBusController, IMessageBus, IMessageBusGlobalSubscriber>()
        .FromMethod<MessageBusController>([](DiContainer&) {
            return std::make_shared<MessageBusController>(std::make_shared<MessageBus>(), std::make_shared<MessageBus>());
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace kernel
