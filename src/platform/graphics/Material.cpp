/*
 * Hands out one Material per name from a map held by the current engine's service.
 */
#include "platform/graphics/Material.h"

#include "platform/core/Engine.h"

namespace platform {

Materials& Materials::Current() { return Engine::Current().Service<Materials>(); }

Material* Materials::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    // A new name gets a null slot, filled below; the unique_ptr keeps earlier returned pointers
    // valid as the map grows.
    auto& slot = materials_[name];
    if (!slot) slot = std::make_unique<Material>(name);
    return slot.get();
}

}  // namespace platform
