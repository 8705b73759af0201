#pragma once
namespace platform {
class ComponentRegistry;
}

namespace presentation {

// Registers the presentation framework's scene components (pools, pooled
// controllers, asset and audio components, small widgets) under their type
// names, with the methods scene data may bind to.
void RegisterPresentationComponents(platform::ComponentRegistry& registry);

}  // namespace presentation
