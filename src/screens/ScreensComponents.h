#pragma once
// Registers the game's own screens under their scene-file names, with the
// methods their buttons call: the splash screen and its task, the HUD and its
// widgets, the dialogs, the transition screens, the capacity bar and the
// stats panel, the tab button, and the installer of the game scene's screens.
namespace platform {
class ComponentRegistry;
}

namespace quorvanta {

void RegisterScreensComponents(platform::ComponentRegistry& registry);

}  // namespace quorvanta
