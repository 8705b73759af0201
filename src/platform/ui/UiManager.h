#pragma once
// What the UI package knows across loaded scenes: its elements by name, which
// are visible, the navigation history of shown elements, its named UI events
// (sent by buttons, heard by the menu layer) and its own back-key handling,
// which hides the element shown last (the menu layer switches it off).
// The state belongs to the current engine.
#include <string>
#include <vector>

#include "platform/ui/UiEvent.h"

namespace platform {

class UiElement;

class UiManager {
public:
    static std::vector<UiElement*> GetElements(const std::string& name);
    static std::vector<std::string> VisibleElementNames();

    static const std::vector<std::string>& NavigationHistory();
    static void PushHistory(const std::string& name);
    static void ClearNavigationHistory();

    // Named UI events ("M_ShopPopup", "Unload").
    static void SendGameEvent(const std::string& gameEvent);
    static UiEvent<const std::string&>& GameEvents();

    static bool backButtonHandlingEnabled();
    static void SetBackButtonHandling(bool enabled);
    // Called by the pointer input when the back key went down.
    static void HandleBackKey();
};

}  // namespace platform
