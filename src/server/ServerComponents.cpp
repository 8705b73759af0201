#include "server/ServerComponents.h"

#include "platform/ComponentRegistry.h"
#include "server/AuthenticationSystem.h"
#include "server/CallGeoIp.h"
#include "server/DICoreServerInstaller.h"
#include "server/DebugSettings.h"
#include "server/GenericDownloader.h"
#include "server/LoginTasks.h"
#include "server/PushTokenRequestService.h"
#include "server/UserController.h"
#include "server/TaskStopWebCallEngine.h"
#include "server/WebCallJsonEngine.h"

namespace server {

void RegisterServerComponents(platform::ComponentRegistry& registry) {
    registry.Register<WebCallJsonEngine>("WebCallJsonEngine");
    registry.Register<GenericDownloader>("GenericDownloader");
    registry.Register<DebugSettings>("DebugSettings");
    registry.Register<DICoreServerInstaller>("DICoreServerInstaller");
    registry.Register<TaskLoginOrRegister>("TaskLoginOrRegister");
    registry.Register<TaskAuthenticate>("TaskAuthenticate");
    registry.Register<UserController>("UserController");
    registry.Register<UserView>("UserView");
    registry.Register<DIUserControllerInstaller>("DIUserControllerInstaller");
    registry.Register<DIAuthenticationSystemInstaller>("DIAuthenticationSystemInstaller");
    registry.Register<CallGeoIp>("CallGeoIp");
    registry.Register<PushTokenRRequestService>("PushTokenRRequestService");
    registry.Register<QuorvantaPushTokenRequestService>("QuorvantaPushTokenRequestService");
    registry.Register<TaskStopWebCallEngine>("TaskStopWebCallEngine");
}

}  // namespace server
