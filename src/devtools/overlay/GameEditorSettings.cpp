/*
 * Works out the page area's height and keeps the choice of layout set right through copies. The
 * header's size getters read the chosen set through Current(), so an Enable call must come before
 * them.
 */
#include "devtools/overlay/GameEditorSettings.h"

#include <stdexcept>

#include "kernel/json/SettingsReader.h"
#include "platform/ui/Screen.h"

namespace devtools {

int PlatformGameEditorSettings::menuHeight() const {
    // The padding counts twice: a screen 600 high with the default sizes gives 600 - 40 - 2 * 5 =
    // 550.
    return static_cast<int>(platform::Screen::Current().height()) - menuBarHeight() - 2 * menuBarPadding();
}

GameEditorSettings GameEditorSettings::FromJson(const nlohmann::ordered_json& json) {
    return kernel::ReadSettings<GameEditorSettings>(json);
}

GameEditorSettings::GameEditorSettings(const GameEditorSettings& other)
    : desktopUI(other.desktopUI), mobileUI(other.mobileUI) {
    // The pointer aims into the object itself, so copying it would leave this copy reading the
    // other object's sets.
    if (other._currentPlatformSettings == &other.mobileUI) EnableMobileUI();
    if (other._currentPlatformSettings == &other.desktopUI) EnableDesktopUI();
}

GameEditorSettings& GameEditorSettings::operator=(const GameEditorSettings& other) {
    if (this == &other) return *this;
    desktopUI = other.desktopUI;
    mobileUI = other.mobileUI;
    // Cleared first, so that assigning from an object without a selection leaves none here.
    _currentPlatformSettings = nullptr;
    if (other._currentPlatformSettings == &other.mobileUI) EnableMobileUI();
    if (other._currentPlatformSettings == &other.desktopUI) EnableDesktopUI();
    return *this;
}

const PlatformGameEditorSettings& GameEditorSettings::Current() const {
    if (!_currentPlatformSettings)
        throw std::logic_error("GameEditorSettings: no layout set is selected (EnableMobileUI or EnableDesktopUI)");
    return *_currentPlatformSettings;
}

}  // namespace devtools
