#pragma once
// Registers the game's own screens under their scene-file names: the splash
// screen and the task that connects it to the login, the login-fail and
// force-update popups, and the tab button.
namespace platform {
class ComponentRegistry;
}

namespace quorvanta {

void RegisterScreensComponents(platform::ComponentRegistry& registry);

}  // namespace quorvanta
