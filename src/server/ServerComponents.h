#pragma once
namespace platform {
class ComponentRegistry;
}

namespace server {

// Registers the server layer's scene components under their type names:
// "WebCallJsonEngine", "GenericDownloader" and the "DebugSettings" installer.
void RegisterServerComponents(platform::ComponentRegistry& registry);

}  // namespace server
