/*
 * Registers GachaSpinSystem in the given container as a single, so later resolves share one
 * instance.
 */
#include "modules/gacha/GachaInstallers.h"

#include "kernel/di/DiContainer.h"
#include "modules/gacha/GachaSpinSystem.h"

namespace modules {

void DIGachaInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<GachaSpinSystem>().AsSingle();
}

}  // namespace modules
