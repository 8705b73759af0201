/*
 * Registers the clan member factory, the JSON converter built on it and the clan warehouse.
 */
#include "liveops/DiClanSystemInstaller.h"

#include "data/Warehouses.h"
#include "kernel/di/DiContainer.h"
#include "liveops/ClanMember.h"

namespace corebase {

void DiClanSystemInstaller::InstallBindings(kernel::DiContainer& container) {
    // Needed by the converter below, whose container constructor resolves this factory.
    container.Bind<ClanMemberFactory>().AsSingle();
    container.Bind<ClanMemberJsonCreationConverter, kernel::IJsonCreationConverter>()
        .To<ClanMemberJsonCreationConverter>()
        .AsSingle();
    container.Bind<ClanWarehouse, IWarehouse<IClan>>().To<ClanWarehouse>().AsSingle();
}

}  // namespace corebase
