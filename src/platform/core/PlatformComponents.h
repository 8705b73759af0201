#pragma once
namespace platform {

class ComponentRegistry;

// Registers the platform's scene components (the UI tree, the pointer input
// module) and the methods scene data may bind to, under their type names.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace platform
