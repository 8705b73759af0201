#pragma once
// The debug overlay's layout: two sets of sizes in screen pixels (one for
// desktops, one for mobiles) in a settings asset, and the set in use. The
// page area lies under the menu bar and fills the screen's height less the
// bar and the margins, so its height follows the screen.
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace devtools {

class PlatformGameEditorSettings {
public:
    int _menuBarHeight = 40;
    int _menuBarPadding = 5;
    int _menuBarButtonWidth = 100;
    int _menuWidth = 250;
    int _menuButtonW = 100;
    int _fontSize = 15;
    int _toggleSize = 10;

    int menuBarHeight() const { return _menuBarHeight; }
    int menuBarPadding() const { return _menuBarPadding; }
    int menuBarButtonWidth() const { return _menuBarButtonWidth; }
    int menuWidth() const { return _menuWidth; }
    int menuButtonW() const { return _menuButtonW; }
    int fontSize() const { return _fontSize; }
    int toggleSize() const { return _toggleSize; }
    // The top edge of the page area.
    int menuY() const { return menuBarHeight() + menuBarPadding(); }
    // The page area's height on the current screen.
    int menuHeight() const;

    template <typename V>
    void Visit(V& v) {
        v("_menuBarHeight", _menuBarHeight);
        v("_menuBarPadding", _menuBarPadding);
        v("_menuBarButtonWidth", _menuBarButtonWidth);
        v("_menuWidth", _menuWidth);
        v("_menuButtonW", _menuButtonW);
        v("_fontSize", _fontSize);
        v("_toggleSize", _toggleSize);
    }
};

class GameEditorSettings {
public:
    PlatformGameEditorSettings desktopUI;
    PlatformGameEditorSettings mobileUI;

    static GameEditorSettings FromJson(const nlohmann::ordered_json& json);

    // The set in use; null until one is selected.
    const PlatformGameEditorSettings* currentPlatformSettings() const { return _currentPlatformSettings; }
    void EnableMobileUI() { _currentPlatformSettings = &mobileUI; }
    void EnableDesktopUI() { _currentPlatformSettings = &desktopUI; }

    // The same of the selected set; a misuse before one is selected.
    int menuBarHeight() const { return Current().menuBarHeight(); }
    int menuBarPadding() const { return Current().menuBarPadding(); }
    int menuBarButtonWidth() const { return Current().menuBarButtonWidth(); }
    int menuWidth() const { return Current().menuWidth(); }
    int menuHeight() const { return Current().menuHeight(); }
    int menuButtonW() const { return Current().menuButtonW(); }
    int menuY() const { return Current().menuY(); }
    int fontSize() const { return Current().fontSize(); }
    int toggleSize() const { return Current().toggleSize(); }

    template <typename V>
    void Visit(V& v) {
        v("desktopUI", desktopUI);
        v("mobileUI", mobileUI);
    }

    GameEditorSettings() = default;
    // A copy selects the same set of its own.
    GameEditorSettings(const GameEditorSettings& other);
    GameEditorSettings& operator=(const GameEditorSettings& other);

private:
    const PlatformGameEditorSettings& Current() const;
    const PlatformGameEditorSettings* _currentPlatformSettings = nullptr;
};

}  // namespace devtools
