#pragma once
namespace platform {
class ComponentRegistry;
}

namespace kernel {

// Registers the kernel's scene components under their type names.
void RegisterKernelComponents(platform::ComponentRegistry& registry);

}  // namespace kernel
