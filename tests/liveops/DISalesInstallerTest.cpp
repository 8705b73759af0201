/*
 * Checks the lifetimes the sales installer sets up: the service and the warehouse are shared under
 * each type they are bound to, while the factory gives a new sale on every call.
 */
#include "liveops/DISalesInstaller.h"

#include <gtest/gtest.h>

#include "liveops/Sale.h"
#include "liveops/SalesSystem.h"

using namespace corebase;

TEST(DISalesInstallerTest, TheServiceIsOneInstanceForItsClassAndItsInterfaces) {
    kernel::DiContainer container;
    DISalesInstaller().InstallBindings(container);
    container.Start();
    auto system = container.Resolve<SalesSystem>();
    EXPECT_EQ(container.Resolve<ISalesSystem>().get(), static_cast<ISalesSystem*>(system.get()));
    // The service must be listed for initialization exactly once; a second entry here would mean a
    // second binding.
    EXPECT_EQ(container.ResolveAll<kernel::IInitializable>().size(), 1u);
}

TEST(DISalesInstallerTest, TheSalesWarehouseIsOneInstanceAndTheFactoryMakesANewSaleEachTime) {
    kernel::DiContainer container;
    DISalesInstaller().InstallBindings(container);
    container.Start();
    auto warehouse = container.Resolve<SalesWarehouse>();
    EXPECT_EQ(container.Resolve<IWarehouse<ISale>>().get(), static_cast<IWarehouse<ISale>*>(warehouse.get()));
    auto factory = container.Resolve<IFactory<ISale>>();
    auto a = factory->Create();
    auto b = factory->Create();
    EXPECT_NE(a, b);
    auto record = std::make_shared<SaleDynamicModel>();
    // Only the first sale gets a record. The second must still have none, which shows that the two
    // share no state.
    a->AssociateWith(record);
    EXPECT_EQ(a->Data(), record);
    EXPECT_EQ(b->Data(), nullptr);
}
