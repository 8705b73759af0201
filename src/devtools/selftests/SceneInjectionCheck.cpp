/*
 * Inject stores the result of TryResolve, null when no service is found, and OnInject logs
 * accordingly, so Inject must have run first.
 */
#include "devtools/selftests/SceneInjectionCheck.h"

#include "platform/core/Log.h"

namespace devtools {

void SceneInstallerForTest::InstallBindings(kernel::DiContainer& container) { container.Bind<SceneService>().AsSingle(); }

void RetrieveServiceSecondScene::Inject(kernel::DiContainer& container) { service = container.TryResolve<SceneService>(); }

void RetrieveServiceSecondScene::OnInject() {
    platform::Log::Error(service ? "Servicio encontrado" : "No está el servicio");
}

}  // namespace devtools
