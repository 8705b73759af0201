/*
 * Registers the module with the event system for as long as it is enabled, and lets a non-null
 * target react when the question concerns a press or a release.
 */
#include "platform/ui/PointerInputModule.h"

#include "platform/ui/UiEventSystem.h"

namespace platform {

PointerInputModule::Clickability PointerInputModule::IsClickable(GameObject* target, bool pressed,
                                                                  bool released) const {
    if (!target || (!pressed && !released)) return {false, false};
    return {true, true};
}

void PointerInputModule::OnEnable() { UiEventSystem::Current().AddModule(this); }

void PointerInputModule::OnDisable() { UiEventSystem::Current().RemoveModule(this); }

}  // namespace platform
