#pragma once
// The developer tools' scene components under their scene-file names.
namespace platform {
class ComponentRegistry;
}

namespace devtools {

void RegisterDevtoolsComponents(platform::ComponentRegistry& registry);

}  // namespace devtools
