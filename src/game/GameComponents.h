#pragma once
namespace platform {
class ComponentRegistry;
}

namespace quorvanta {

// Registers the game's scene components (the game's start-up and scene tasks,
// the game controller, the save system, the notification generator) under
// their type names; the game's own screens register with the screens.
void RegisterGameComponents(platform::ComponentRegistry& registry);

}  // namespace quorvanta
