/*
 * Binds the linked controller instance itself, so injected users share the scene's component; when
 * the link is empty it logs an error and binds nothing, leaving later resolves without it.
 */
#include "presentation/mvc/DIControllerInstaller.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"

namespace presentation {

void DIControllerInstaller::Deserialize(platform::SceneFields& fields) {
    fields.Ref("pooledByTypeController", pooledByTypeController);
}

void DIControllerInstaller::InstallBindings(kernel::DiContainer& container) {
    if (auto* controller = pooledByTypeController.Get())
        container.Bind<PooledByTypeController>().FromInstance(controller);
    else
        platform::Log::Error("DIControllerInstaller '" + name() + "' has no PooledByTypeController set");
}

}  // namespace presentation
