#pragma once
// Registers the services' scene components under the type names scene files use (after the kernel's: the
// notification scheduler replaces the kernel's registration of its contract).
namespace platform {
class ComponentRegistry;
}

namespace services {

void RegisterServicesComponents(platform::ComponentRegistry& registry);

}  // namespace services
