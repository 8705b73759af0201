/*
 * Registers the sales service, the warehouses of plain and incremental sales, and a factory for
 * each of the two kinds.
 */
#include "liveops/DISalesInstaller.h"

#include "data/IncrementalSale.h"
#include "liveops/Sale.h"
#include "liveops/SalesSystem.h"

namespace corebase {

void DISalesInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<SalesSystem, ISalesSystem, kernel::IInitializable>().To<SalesSystem>().AsSingle();
    container.Bind<SalesWarehouse, IWarehouse<ISale>>().To<SalesWarehouse>().AsSingle();
    // Only the interface is bound, so this binding does not answer a request for SaleFactory
    // itself.
    container.Bind<IFactory<ISale>>().To<SaleFactory>().AsSingle();
    container.Bind<IncrementalSalesWarehouse, IWarehouse<IIncrementalSale>>()
        .To<IncrementalSalesWarehouse>()
        .AsSingle();
    container.Bind<IFactory<IIncrementalSale>>().To<IncrementalSaleFactory>().AsSingle();
}

}  // namespace corebase
