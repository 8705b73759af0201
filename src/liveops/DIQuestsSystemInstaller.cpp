/*
 * Registers the quest classes with the container, each as a single instance.
 */
#include "liveops/DIQuestsSystemInstaller.h"

#include "kernel/di/DiContainer.h"
#include "liveops/QuestsWarehouses.h"
#include "liveops/quests/QuestGoalSources.h"
#include "liveops/quests/QuestsSystem.h"

namespace corebase {

void DIQuestsSystemInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<QuestFactory>().AsSingle();
    container.Bind<QuestGroupFactory>().AsSingle();
    container.Bind<IWarehouse<Quest>, QuestsWarehouse>().To<QuestsWarehouse>().AsSingle();
    container.Bind<IWarehouse<QuestGroup>, QuestsGroupsWarehouse>().To<QuestsGroupsWarehouse>().AsSingle();
    // One binding covers the three interfaces and the class, so goals that ask for levels or item
    // counts reach the same object.
    container.Bind<IBuildingLevels, ICharacterLevels, IItemCounts, WarehouseGoalSources>()
        .To<WarehouseGoalSources>()
        .AsSingle();
    // NonLazy has the service made without waiting for another object to ask for it.
    container.Bind<QuestsSystem, kernel::IInitializable>().To<QuestsSystem>().AsSingle().NonLazy();
}

}  // namespace corebase
