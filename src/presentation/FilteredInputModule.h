#pragma once
// The game's pointer input module with an input filter. While clickableObject
// names an object, only that object and the companions named in
// clickableWithoutCallbackObjects react to presses, releases and clicks;
// every other UI object ignores them. A completed tap on the filtered object
// (or on any object while no filter is set) calls onTouchHandled; a completed
// tap refused by the filter calls onTouchUnhandled; a tap on a companion
// calls neither. The tutorial leads the player with it; the game controller
// sets a name no object has to block the whole UI during its transitions.
//
// The filter is switched only by whoever holds the module; it never clears itself.
//
// A modal menu stands above the filter while it shows (the quit question asked
// during the tutorial): only its own objects react, without callbacks, and
// every other tap is swallowed without a word to the filter's owner, who
// keeps its filter for when the menu has gone.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/ui/PointerInputModule.h"

namespace presentation {

class BasicMenu;

class FilteredInputModule : public platform::PointerInputModule {
public:
    using OnTouchHandled = std::function<void()>;
    using OnTouchUnhandled = std::function<void()>;

    // The standard module's navigation settings, kept with their defaults.
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    float inputActionsPerSecond = 10;
    float repeatDelay = 0.5f;
    bool forceModuleActive = false;

    // The one object that reacts; none means no filter.
    std::optional<std::string> clickableObject;
    // Further objects that react while the filter is on, without callbacks.
    std::optional<std::vector<std::string>> clickableWithoutCallbackObjects;
    OnTouchUnhandled onTouchUnhandled;
    OnTouchHandled onTouchHandled;

    // Set and not empty. An empty name still blocks every object.
    bool isFilterEnabled() const { return clickableObject.has_value() && !clickableObject->empty(); }

    // The menu that takes the taps while it is visible; null clears it.
    void SetModalMenu(BasicMenu* menu);
    // The modal menu while it is visible; null otherwise (a modal menu that
    // has hidden is forgotten: showing it again makes it modal only when set again).
    BasicMenu* modalMenu() const;

    void Deserialize(platform::SceneFields& fields) override;

    Clickability IsClickable(platform::GameObject* target, bool pressed, bool released) const override;
    void OnTapHandled(platform::GameObject* target, bool main) override;
    void OnTapUnhandled(platform::GameObject* target) override;

private:
    mutable platform::Ref<BasicMenu> modal_;
};

}  // namespace presentation
