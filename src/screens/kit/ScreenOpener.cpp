/*
 * Tells whether a menu name can be opened, logs the line for one that cannot, and puts a menu on
 * the screen in the way its kind needs.
 */
#include "screens/kit/ScreenOpener.h"

#include "platform/core/Log.h"
#include "presentation/MenuController.h"
#include "presentation/PopupMenu.h"

namespace quorvanta {

bool ScreenOpener::Exists(const std::string& menuName) const {
    auto* provider = provider_.Get();
    return provider && (provider->IsMenuLoaded(menuName) || provider->IsMenuKnown(menuName));
}

void ScreenOpener::WouldShow(const std::string& menuName, const std::string& about) {
    platform::Log::Info(std::string(kStandInTag) + menuName + (about.empty() ? "" : " " + about));
}

void ScreenOpener::ShowMenu(presentation::BasicMenu& menu) {
    menu.Initialize();  // a menu never shown gets its menu controller now
    // Becoming the main menu is the controller's work, so a menu still without one after
    // Initialize shows itself directly, as a popup does.
    if (dynamic_cast<presentation::PopupMenu*>(&menu) || !menu.menuController()) {
        menu.Show();
        return;
    }
    menu.menuController()->ShowMainMenu(&menu, true);
}

}  // namespace quorvanta
