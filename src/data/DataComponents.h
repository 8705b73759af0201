#pragma once
// Registers the data layer's scene components (its installers and its
// start-up task) under the type names scene files use.
namespace platform {
class ComponentRegistry;
}

namespace corebase {

void RegisterDataComponents(platform::ComponentRegistry& registry);

}  // namespace corebase
