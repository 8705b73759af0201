#pragma once
// Registers the live operations' scene components (their installers) under
// their scene-file names.
namespace platform {
class ComponentRegistry;
}

namespace corebase {

void RegisterLiveOpsComponents(platform::ComponentRegistry& registry);

}  // namespace corebase
