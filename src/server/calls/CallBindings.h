#pragma once
// Installers' shorthands for server calls:
//
//   BindNewEachTime<CallEcho, CallUserLogin>(container);   // a new call at every request
//   BindFactories<CallEcho, CallUserLogin>(container);     // creators registered at start
#include "kernel/di/DiContainer.h"

namespace server {

// Each call new at every request.
template <typename... Calls>
void BindNewEachTime(kernel::DiContainer& container) {
    (container.Bind<Calls>().AsTransient(), ...);
}
// Each call's creator a single made when the container starts, so it
// registers itself in the call factory at once.
template <typename... Calls>
void BindFactories(kernel::DiContainer& container) {
    (container.Bind<typename Calls::Factory>().AsSingle().NonLazy(), ...);
}

}  // namespace server
