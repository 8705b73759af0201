/*
 * Fills the component registry with the pairs of name and C++ type from which scene objects are
 * built, the platform's components first and the kernel's after them. Two entries are methods
 * instead of types, called by name on a component that is known only by its base class. The names
 * are plain strings, independent of the C++ identifiers, so renaming a class leaves its registered
 * name as it was, and changing a string changes what scene data must say.
 */
#include "kernel/KernelComponents.h"

#include "kernel/assertions/DiAssertionSystemInstaller.h"
#include "kernel/Kernel.h"
#include "kernel/KernelInstallers.h"
#include "kernel/RetiredTemplateComponents.h"
#include "kernel/di/Context.h"
#include "kernel/json/DIJsonInstaller.h"
#include "kernel/notifications/LocalPushNotificationApi.h"
#include "kernel/scenes/LoadingScreen.h"
#include "kernel/scenes/RestartManager.h"
#include "kernel/scenes/SceneController.h"
#include "kernel/scenes/SceneUtilities.h"
#include "kernel/tasks/StockTasks.h"
#include "kernel/tasks/TaskManager.h"
#include "platform/core/PlatformComponents.h"
#include "platform/scene/ComponentRegistry.h"

namespace kernel {

void RegisterKernelComponents(platform::ComponentRegistry& registry) {
    platform::RegisterPlatformComponents(registry);
    registry.Register<CopyToClipboard>("CopyToClipboard");
    registry.Register<SnapshotCamera>("SnapshotCamera");
    registry.Register<RotateTargetByTouch>("RotateTargetByTouch");
    // The handler gets a base reference, so it tests the real type itself: true means the
    // component was a CopyToClipboard and Copy ran, false that it was another type and nothing
    // happened. The string argument is ignored.
    registry.RegisterMethod("Copy", [](platform::Component& c, const std::string*) {
        auto* copy = dynamic_cast<CopyToClipboard*>(&c);
        if (copy) copy->Copy();
        return copy != nullptr;
    });
    // Follows the same rule as "Copy": the result tells whether the component's type matched, not
    // whether the snapshot succeeded.
    registry.RegisterMethod("TakeSnapshot", [](platform::Component& c, const std::string*) {
        auto* camera = dynamic_cast<SnapshotCamera*>(&c);
        if (camera) camera->TakeSnapshot();
        return camera != nullptr;
    });
    registry.Register<Task>("Task");
    registry.Register<TaskManager>("TaskManager");
    registry.Register<Kernel>("Kernel");
    registry.Register<SceneController>("SceneController");
    registry.Register<RestartManager>("RestartManager");
    registry.Register<DefaultLoadingScreen>("DefaultLoadingScreen");
    registry.Register<TaskEnterScene>("TaskEnterScene");
    registry.Register<TaskEnterInitialScene>("TaskEnterInitialScene");
    registry.Register<TaskWait>("TaskWait");
    registry.Register<TaskEnableInactivityCheck>("TaskEnableInactivityCheck");
    registry.Register<TaskRestart>("TaskRestart");
    registry.Register<TaskStartKernel>("TaskStartKernel");
    registry.Register<TaskStopKernel>("TaskStopKernel");
    registry.Register<TaskSetSceneContext>("TaskSetSceneContext");
    registry.Register<TaskUnloadScene>("TaskUnloadScene");
    registry.Register<TaskInitLocale>("TaskInitLocale");
    // The one type here registered with a "kernel." prefix; scene data has to use that full name,
    // since the bare class name is not registered by this function.
    registry.Register<TaskInitControllers>("kernel.TaskInitControllers");
    registry.Register<TaskInitRegionChat>("TaskInitRegionChat");
    registry.Register<ProjectContext>("ProjectContext");
    registry.Register<SceneContext>("SceneContext");
    registry.Register<DIKernelInstaller>("DIKernelInstaller");
    registry.Register<DITaskManagerInstaller>("DITaskManagerInstaller");
    registry.Register<DIInjectionContextInstaller>("DIInjectionContextInstaller");
    registry.Register<DIMessageBusInstaller>("DIMessageBusInstaller");
    registry.Register<DIJsonInstaller>("DIJsonInstaller");
    registry.Register<DIColorLibraryInstaller>("DIColorLibraryInstaller");
    // Spelt "Di", unlike the "DI" of the neighbouring installers, and the string has to keep that
    // spelling.
    registry.Register<DiAssertionSystemInstaller>("DiAssertionSystemInstaller");
    registry.Register<KernelHack>("KernelHack");
    registry.Register<RetiredTemplateComponent>("RetiredTemplateComponent");
    registry.Register<RetiredTemplateInstance>("RetiredTemplateInstance");
    registry.Register<RetiredTemplateLink>("RetiredTemplateLink");
    registry.Register<LocalPushNotificationApi>("LocalPushNotificationApi");
}

}  // namespace kernel
