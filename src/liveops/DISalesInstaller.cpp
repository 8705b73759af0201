#include "liveops/DISalesInstaller.h"

#include "liveops/SalesSystem.h"

namespace corebase {

void DISalesInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<SalesSystem, ISalesSystem, kernel::IInitializable>().To<SalesSystem>().AsSingle();
}

}  // namespace corebase
