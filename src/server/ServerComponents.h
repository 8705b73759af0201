#pragma once
namespace platform {
class ComponentRegistry;
}

namespace server {

// Registers the server layer's scene components under their type names:
// "WebCallJsonEngine", "GenericDownloader", the "DebugSettings" and
// "DICoreServerInstaller" installers and the login tasks.
void RegisterServerComponents(platform::ComponentRegistry& registry);

}  // namespace server
