/*
 * Binds the chest model factory and the chest system, each as a single instance shared by the
 * container's users.
 */
#include "modules/chests/ChestInstallers.h"

#include "kernel/di/DiContainer.h"
#include "modules/chests/ChestSystem.h"

namespace modules {

void DIChestInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<corebase::IFactory<corebase::ChestModel>>().To<ChestFactory>().AsSingle();
    container.Bind<ChestSystem>().AsSingle();
}

}  // namespace modules
