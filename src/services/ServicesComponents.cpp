#include "services/ServicesComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/DIVideoAdInstaller.h"
#include "services/VideoAdSystem.h"

namespace services {

void RegisterServicesComponents(platform::ComponentRegistry& registry) {
    registry.Register<VideoAdSystem>("VideoAdSystem");
    registry.Register<DIVideoAdInstaller>("DIVideoAdInstaller");
}

}  // namespace services
