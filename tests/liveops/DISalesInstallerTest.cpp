#include "liveops/DISalesInstaller.h"

#include <gtest/gtest.h>

#include "liveops/SalesSystem.h"

using namespace corebase;

TEST(DISalesInstallerTest, TheServiceIsOneInstanceForItsClassAndItsInterfaces) {
    kernel::DiContainer container;
    DISalesInstaller().InstallBindings(container);
    container.Start();
    auto system = container.Resolve<SalesSystem>();
    EXPECT_EQ(container.Resolve<ISalesSystem>().get(), static_cast<ISalesSystem*>(system.get()));
    EXPECT_EQ(container.ResolveAll<kernel::IInitializable>().size(), 1u);
}
