#pragma once
// What a pointer press tells the objects it reaches, and the handler
// interfaces components implement to receive it. The event system sends each
// event to the nearest object, from the one hit upward, with a handler for it.
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTypes.h"

namespace platform {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Ref<GameObject> pointerPress;     // the object that received the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit by the press
    Ref<GameObject> pointerEnter;     // the object under the pointer
    Ref<GameObject> lastPress;        // the press target of the previous press
    Ref<GameObject> pointerDrag;      // the object receiving drag events of this press
    Vector2 delta;                    // movement since the previous sample
    int clickCount = 0;
    double clickTime = -1;  // unscaled time of the last press
    bool eligibleForClick = false;
    bool dragging = false;  // the press has moved with a drag target
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// Receives the movements of a pointer pressed on it (or a child).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

// Told when a pointer that dragged it (moved while pressed) goes up.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

namespace pointer_events {

// The nearest object from `from` upward with an active, enabled component
// implementing Handler; null when there is none.
template <typename Handler>
GameObject* GetEventHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return o;
    return nullptr;
}

// Calls `f` on every active, enabled Handler component of the object.
template <typename Handler, typename F>
bool Execute(GameObject* target, F&& f) {
    if (!target) return false;
    std::vector<Handler*> handlers;
    for (const auto& c : target->components())
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->IsAlive() && c->isActiveAndEnabled())
            handlers.push_back(h);
    for (auto* h : handlers) f(*h);
    return !handlers.empty();
}

}  // namespace pointer_events
}  // namespace platform
