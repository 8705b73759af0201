#pragma once
// Hit tests over the UI tree and the press and release dispatch of pointer
// input, one per engine. The hit test finds the graphics (raycast targets)
// under a screen point, topmost first: higher canvas sorting order first, then
// the later scene, then later in the hierarchy (children above parents, later
// siblings above earlier ones). Inactive or disabled objects, objects under a
// canvas group that does not block raycasts or under a hidden UI element, and
// points outside a RectMask above the graphic are skipped.
//
// Dispatch, per pointer: a press goes to the nearest pointer-down handler
// above the hit object (else the nearest click handler becomes the press
// target); a release sends pointer-up to the press target and a click when the
// release is over the same click handler. Hover enter and exit follow the
// pointer. The active PointerInputModule decides which targets may react.
#include <map>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerInput.h"

namespace platform {

class PointerInputModule;

class UiEventSystem {
public:
    static UiEventSystem& Current();

    // Topmost first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint) const;
    GameObject* Raycast(Vector2 screenPoint) const;
    // Whether the pointer's latest position is over a UI graphic.
    bool IsPointerOverUi(int pointerId = 0) const;

    // Called with each frame's samples by PointerInput.
    void Process(const std::vector<PointerSample>& samples);

    // The module that filters presses: the last one enabled that is still
    // enabled. Without one every object may react.
    PointerInputModule* activeModule() const;
    void AddModule(PointerInputModule* module);
    void RemoveModule(PointerInputModule* module);

private:
    struct Clickability {
        bool clickable;
        bool main;
    };
    Clickability IsClickable(GameObject* target, bool pressed, bool released) const;
    void Press(PointerEventData& data, Vector2 position);
    void Release(PointerEventData& data, Vector2 position);
    void UpdateHover(PointerEventData& data, GameObject* hit);

    std::map<int, PointerEventData> pointers_;
    std::map<int, bool> overUi_;
    std::vector<Ref<PointerInputModule>> modules_;
};

}  // namespace platform
