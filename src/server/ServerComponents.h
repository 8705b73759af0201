#pragma once
namespace platform {
class ComponentRegistry;
}

namespace server {

// Registers the server layer's scene components under their type names:
// "WebCallJsonEngine", "GenericDownloader", the "DebugSettings" and
// "DICoreServerInstaller" installers, the login tasks, the account's
// "UserController", "UserView" and "DIUserControllerInstaller", the
// "DIAuthenticationSystemInstaller", "CallGeoIp" and the push-token services.
void RegisterServerComponents(platform::ComponentRegistry& registry);

}  // namespace server
