#pragma once
// Registers the platform services' scene components under the type names scene files use.
namespace platform {
class ComponentRegistry;
}

namespace services {

void RegisterServicesComponents(platform::ComponentRegistry& registry);

}  // namespace services
