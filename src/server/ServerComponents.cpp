/*
 * Connects the type names written in scene files to the classes of the server layer. A scene that
 * uses one of these names needs this registration to have run first.
 */
#include "server/ServerComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "server/DICoreServerInstaller.h"
#include "server/DebugSettings.h"
#include "server/account/AuthenticationSystem.h"
#include "server/account/LoginTasks.h"
#include "server/account/PushTokenRequestService.h"
#include "server/account/view/UserController.h"
#include "server/calls/CallGeoIp.h"
#include "server/engine/GenericDownloader.h"
#include "server/engine/TaskStopWebCallEngine.h"
#include "server/engine/WebCallJsonEngine.h"

namespace server {

void RegisterServerComponents(platform::ComponentRegistry& registry) {
    // The text is what a scene gives as its "type", independent of the C++ name, so changing it
    // means changing the scenes as well.
    registry.Register<WebCallJsonEngine>("WebCallJsonEngine");
    registry.Register<GenericDownloader>("GenericDownloader");
    registry.Register<DebugSettings>("DebugSettings");
    registry.Register<DICoreServerInstaller>("DICoreServerInstaller");
    registry.Register<TaskLoginOrRegister>("TaskLoginOrRegister");
    registry.Register<TaskAuthenticate>("TaskAuthenticate");
    registry.Register<UserController>("UserController");
    registry.Register<UserView>("UserView");
    registry.Register<DIUserControllerInstaller>("DIUserControllerInstaller");
    // The authentication system is not registered as a component; this installer binds it into the
    // container.
    registry.Register<DIAuthenticationSystemInstaller>("DIAuthenticationSystemInstaller");
    registry.Register<CallGeoIp>("CallGeoIp");
    // Scenes must spell this name exactly as it stands, with the double R.
    registry.Register<PushTokenRRequestService>("PushTokenRRequestService");
    registry.Register<QuorvantaPushTokenRequestService>("QuorvantaPushTokenRequestService");
    registry.Register<TaskStopWebCallEngine>("TaskStopWebCallEngine");
}

}  // namespace server
