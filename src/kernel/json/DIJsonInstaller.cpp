/*
 * The converter is looked up inside the factory, so it is resolved when that runs, not while
 * bindings are installed.
 */
#include "kernel/json/DIJsonInstaller.h"

#include "kernel/json/JsonSystem.h"

namespace kernel {

void DIJsonInstaller::InstallBindings(DiContainer& container) {
    container.Bind<JsonSystem, IJsonSystem>()
        .FromMethod<JsonSystem>(
            [](DiContainer& c) { return std::make_shared<JsonSystem>(c.TryResolve<IJsonCreationConverter>()); })
        .AsSingle();
}

}  // namespace kernel
