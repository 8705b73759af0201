/*
 * Decides which UI objects react to a press or release, and calls the filter owner's callbacks
 * once a tap completes. IsClickable asks in a fixed order (visible modal menu, no filter, filtered
 * name, companions) and the first match decides. The tap handlers ask for the same modal menu, so
 * both callbacks stay silent while it shows.
 */
#include "presentation/FilteredInputModule.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "presentation/BasicMenu.h"

namespace presentation {

void FilteredInputModule::Deserialize(platform::SceneFields& fields) {
    horizontalAxis = fields.String("horizontalAxis", horizontalAxis);
    verticalAxis = fields.String("verticalAxis", verticalAxis);
    submitButton = fields.String("submitButton", submitButton);
    cancelButton = fields.String("cancelButton", cancelButton);
    inputActionsPerSecond = fields.Float("inputActionsPerSecond", inputActionsPerSecond);
    repeatDelay = fields.Float("repeatDelay", repeatDelay);
    forceModuleActive = fields.Bool("forceModuleActive", forceModuleActive);
}

void FilteredInputModule::SetModalMenu(BasicMenu* menu) { modal_ = menu; }

// Asking has a side effect: a menu found hidden or destroyed is forgotten at once, so a menu
// should be visible before the next query after SetModalMenu.
BasicMenu* FilteredInputModule::modalMenu() const {
    BasicMenu* menu = modal_.Get();
    if (menu && menu->isVisible()) return menu;
    modal_.Reset();
    return nullptr;
}

FilteredInputModule::Clickability FilteredInputModule::IsClickable(platform::GameObject* target, bool pressed,
                                                                   bool released) const {
    if ((!pressed && !released) || !target) return {false, false};
    if (const BasicMenu* modal = modalMenu()) {
        // Climbs the parents, so an object nested deep inside the menu counts as the menu's own.
        for (const platform::GameObject* o = target; o; o = o->parent())
            if (o == modal->gameObject()) return {true, false};
        return {false, false};
    }
    if (!clickableObject) return {true, true};
    if (target->name() == *clickableObject) return {true, true};
    // With "A" filtered and "B" as companion, "B" gives {true, false} and "C" falls through to
    // {false, false}.
    if (clickableWithoutCallbackObjects) {
        const auto& companions = *clickableWithoutCallbackObjects;
        if (std::find(companions.begin(), companions.end(), target->name()) != companions.end())
            return {true, false};
    }
    return {false, false};
}

void FilteredInputModule::OnTapHandled(platform::GameObject* /*target*/, bool main) {
    if (main && onTouchHandled && !modalMenu()) {
        auto handled = onTouchHandled;  // the callback may change the filter
        handled();
    }
}

void FilteredInputModule::OnTapUnhandled(platform::GameObject* /*target*/) {
    if (onTouchUnhandled && !modalMenu()) {
        auto unhandled = onTouchUnhandled;
        unhandled();
    }
}

}  // namespace presentation
