/*
 * Registers two factories that lead to the same assertion system, built from settings and
 * analytics that the container resolves.
 */
#include "kernel/assertions/DiAssertionSystemInstaller.h"

#include "kernel/assertions/AssertionSystem.h"
#include "kernel/di/DiContainer.h"

namespace kernel {

void DiAssertionSystemInstaller::InstallBindings(DiContainer& container) {
    container.BindFactory<AssertionSystem>(
        [](DiContainer& c) {
            return std::make_shared<AssertionSystem>(c.Resolve<AssertionSystemSettings>(),
                                                     c.Resolve<IAnalyticsProvider>());
        },
        true);
    // Resolving the concrete type keeps both keys on one object; constructing here would create a
    // second system.
    container.BindFactory<IAssertionSystem>([](DiContainer& c) { return c.Resolve<AssertionSystem>(); },
                                            true);
}

}  // namespace kernel
