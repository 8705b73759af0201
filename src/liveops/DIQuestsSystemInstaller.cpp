#include "liveops/DIQuestsSystemInstaller.h"

#include "kernel/di/DiContainer.h"
#include "liveops/QuestsWarehouses.h"

namespace corebase {

void DIQuestsSystemInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<QuestFactory>().AsSingle();
    container.Bind<QuestGroupFactory>().AsSingle();
    container.Bind<IWarehouse<Quest>, QuestsWarehouse>().To<QuestsWarehouse>().AsSingle();
    container.Bind<IWarehouse<QuestGroup>, QuestsGroupsWarehouse>().To<QuestsGroupsWarehouse>().AsSingle();
}

}  // namespace corebase
