/*
 * Binds the clan registry, the clan and member factories, the JSON converter and the clan service,
 * each as one shared instance however many interfaces it is listed under.
 */
#include "data/Warehouses.h"
#include "kernel/di/DiContainer.h"
#include "liveops/ClanMember.h"
#include "liveops/clans/ClanSystem.h"

namespace corebase {

void DiClanSystemInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<ClanMemberFactory>().AsSingle();
    container.Bind<ClanMemberJsonCreationConverter, kernel::IJsonCreationConverter>()
        .To<ClanMemberJsonCreationConverter>()
        .AsSingle();
    container.Bind<ClanWarehouse, IWarehouse<IClan>>().To<ClanWarehouse>().AsSingle();
    container.Bind<ClanFactory>().AsSingle();
    // Listing IInitializable lets the container run Initialize, which makes the clan cache.
    container.Bind<ClanSystem, IClanSystem, kernel::IInitializable>().To<ClanSystem>().AsSingle().NonLazy();
}

}  // namespace corebase
