/*
 * Fans two registries out to the registration functions of the separate areas, so a caller needs
 * two calls to make scene components and graph actions known by name. Nothing is kept here: the
 * entries live in the registries passed in, and GameBoot::Start fills both before it loads a
 * scene.
 */
#include "AllComponents.h"

#include "platform/fsm/FsmStockActions.h"
#include "screens/tutorial/QuorvantaTutorialSteps.h"

#include "data/DataComponents.h"
#include "devtools/DevtoolsComponents.h"
#include "game/GameComponents.h"
#include "kernel/KernelComponents.h"
#include "liveops/LiveOpsComponents.h"
#include "modules/ModulesComponents.h"
#include "presentation/MenuComponents.h"
#include "presentation/PresentationComponents.h"
#include "screens/ScreensComponents.h"
#include "server/ServerComponents.h"
#include "services/ServicesComponents.h"
#include "world/WorldComponents.h"
#include "world/camera/CameraComponents.h"

namespace orchard {

// An area's components reach the registry only through its call here, so a new area needs its own
// line.
void RegisterAllComponents(platform::ComponentRegistry& registry) {
    kernel::RegisterKernelComponents(registry);
    presentation::RegisterMenuComponents(registry);
    presentation::RegisterPresentationComponents(registry);
    server::RegisterServerComponents(registry);
    corebase::RegisterDataComponents(registry);
    corebase::RegisterLiveOpsComponents(registry);
    modules::RegisterModulesComponents(registry);
    services::RegisterServicesComponents(registry);
    quorvanta::RegisterGameComponents(registry);
    quorvanta::RegisterWorldComponents(registry);
    quorvanta::RegisterScreensComponents(registry);
    quorvanta::RegisterCameraComponents(registry);
    devtools::RegisterDevtoolsComponents(registry);
}

// The platform's stock actions and the tutorial steps share one registry, so a graph can mix both.
void RegisterAllGraphActions(platform::FsmActionRegistry& registry) {
    platform::RegisterStockActions(registry);
    quorvanta::RegisterQuorvantaTutorialSteps(registry);
}

}  // namespace orchard
