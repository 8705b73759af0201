#pragma once
// Registers the world's scene components under their scene-file names.
namespace platform {
class ComponentRegistry;
}

namespace quorvanta {

void RegisterWorldComponents(platform::ComponentRegistry& registry);

}  // namespace quorvanta
