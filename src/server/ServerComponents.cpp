#include "server/ServerComponents.h"

#include "platform/ComponentRegistry.h"
#include "server/DebugSettings.h"
#include "server/GenericDownloader.h"
#include "server/TaskStopWebCallEngine.h"
#include "server/WebCallJsonEngine.h"

namespace server {

void RegisterServerComponents(platform::ComponentRegistry& registry) {
    registry.Register<WebCallJsonEngine>("WebCallJsonEngine");
    registry.Register<GenericDownloader>("GenericDownloader");
    registry.Register<DebugSettings>("DebugSettings");
    registry.Register<TaskStopWebCallEngine>("TaskStopWebCallEngine");
}

}  // namespace server
