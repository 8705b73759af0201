#pragma once
namespace platform {
class ComponentRegistry;
}

namespace quorvanta {

// Registers the game's scene components (the splash screen and its task and
// popups, the game's start-up and scene tasks, the notification generator)
// under their type names.
void RegisterGameComponents(platform::ComponentRegistry& registry);

}  // namespace quorvanta
