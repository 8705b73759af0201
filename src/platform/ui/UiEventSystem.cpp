/*
 * Finds the UI objects under a point and turns pointer samples into press, release, click, drag
 * and hover calls on their handlers. Process keeps one PointerEventData per pointer id across
 * frames: Press records the target and drag handler, Move feeds hover and drag, and Release uses
 * what Press recorded and then clears it. The most recently enabled input module that is still
 * active is asked whether targets may react.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiElement.h"

namespace platform {
namespace {

constexpr double kDoubleClickTime = 0.3;

// The walk starts at the object itself, so its own mask counts too, and one enabled mask that
// misses the point is enough to clip it.
bool ClippedByMask(const GameObject& object, Vector2 point) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const auto* mask = o->GetComponent<RectMask>();
        if (mask && mask->enabled() && !RectTransform::ScreenRectOf(*o).Contains(point)) return true;
    }
    return false;
}

std::vector<GameObject*> Ancestry(GameObject* object) {
    std::vector<GameObject*> chain;
    for (; object; object = object->parent()) chain.push_back(object);
    return chain;
}

}  // namespace

UiEventSystem& UiEventSystem::Current() { return Engine::Current().Service<UiEventSystem>(); }

std::vector<GameObject*> UiEventSystem::RaycastAll(Vector2 point) const {
    auto graphics = GraphicsInDrawOrder(Engine::Current());
    std::vector<GameObject*> out;
    // Draw order runs from back to front, so walking it in reverse gives the topmost graphic
    // first.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* graphic = *it;
        GameObject* o = graphic->gameObject();
        if (!graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        if (!RectTransform::ScreenRectOf(*o).Contains(point) || ClippedByMask(*o, point)) continue;
        if (!CanvasGroup::EffectOn(*o).blocksRaycasts || UiElement::IsHiddenAt(*o)) continue;
        // An object with several graphics is listed once, at the place of its topmost one.
        if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
}

GameObject* UiEventSystem::Raycast(Vector2 point) const {
    auto all = RaycastAll(point);
    return all.empty() ? nullptr : all.front();
}

bool UiEventSystem::IsPointerOverUi(int pointerId) const {
    auto it = overUi_.find(pointerId);
    return it != overUi_.end() && it->second;
}

PointerInputModule* UiEventSystem::activeModule() const {
    // Newest first. A module that is inactive but still listed is passed over, which lets the one
    // enabled before it take effect.
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it)
        if (auto* m = it->Get(); m && m->isActiveAndEnabled()) return m;
    return nullptr;
}

void UiEventSystem::AddModule(PointerInputModule* module) {
    // Removing it first prevents a duplicate entry and moves a module that is enabled again to the
    // end, where it takes precedence.
    RemoveModule(module);
    modules_.emplace_back(module);
}

void UiEventSystem::RemoveModule(PointerInputModule* module) {
    // Also drops entries whose module has been destroyed.
    std::erase_if(modules_, [module](const Ref<PointerInputModule>& m) { return !m || m.Get() == module; });
}

UiEventSystem::Clickability UiEventSystem::IsClickable(GameObject* target, bool pressed, bool released) const {
    if (auto* module = activeModule()) {
        auto c = module->IsClickable(target, pressed, released);
        return {c.clickable, c.main};
    }
    bool ok = target && (pressed || released);
    return {ok, ok};
}

void UiEventSystem::Process(const std::vector<PointerSample>& samples) {
    for (const auto& s : samples) {
        PointerEventData& data = pointers_[s.pointerId];
        data.pointerId = s.pointerId;
        data.delta = {s.position.x - data.position.x, s.position.y - data.position.y};
        data.position = s.position;
        switch (s.action) {
            case PointerAction::Down: Press(data, s.position); break;
            case PointerAction::Move:
                UpdateHover(data, Raycast(s.position));
                if (GameObject* drag = data.pointerDrag.Get()) {
                    // Set by the first move after a press that found a drag handler; Release sends
                    // the end of a drag only when this is set.
                    data.dragging = true;
                    pointer_events::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
                }
                break;
            case PointerAction::Up: Release(data, s.position); break;
        }
    }
}

void UiEventSystem::Press(PointerEventData& data, Vector2 position) {
    using namespace pointer_events;
    data.eligibleForClick = true;
    data.pressPosition = position;
    GameObject* hit = Raycast(position);
    overUi_[data.pointerId] = hit != nullptr;
    UpdateHover(data, hit);

    GameObject* downHandler = GetEventHandler<IPointerDownHandler>(hit);
    GameObject* target = downHandler ? downHandler : GetEventHandler<IPointerClickHandler>(hit);
    // A refused target misses the pointer-down call but still becomes the press target below, so
    // that Release can report the tap as unhandled.
    if (downHandler && IsClickable(downHandler, true, false).clickable)
        Execute<IPointerDownHandler>(downHandler, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });

    double now = Engine::Current().unscaledTime();
    // Compares with the previous press before the fields are overwritten. Presses on one target at
    // 1.0, 1.2 and 1.4 seconds count 1, 2 and 3; the next at 2.0 starts again at 1. Unscaled time
    // keeps this independent of the game's time scale.
    bool repeat = target && data.lastPress.Get() == target && now - data.clickTime < kDoubleClickTime;
    data.clickCount = repeat ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.pointerPress = target;
    data.rawPointerPress = hit;
    // A drag starts only on a handler the active module lets react.
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    data.pointerDrag = drag && IsClickable(drag, true, false).clickable ? drag : nullptr;
}

void UiEventSystem::Release(PointerEventData& data, Vector2 position) {
    using namespace pointer_events;
    GameObject* hit = Raycast(position);
    overUi_[data.pointerId] = hit != nullptr;
    // A press released without a move in between ends no drag. The flag is cleared after the call,
    // so the handler still sees dragging as true.
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    GameObject* target = data.pointerPress.Get();
    // Asked once, before any pointer-up handler runs, and the same answer then governs both
    // pointer-up and click.
    auto clickable = IsClickable(target, false, true);
    if (target && clickable.clickable)
        Execute<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

    // The click handler is looked up from the object now under the pointer, so pressing a button
    // and releasing over its label still clicks if the button is the label's nearest click
    // handler. A press target that handles only pointer-down gets no click.
    if (target && target == GetEventHandler<IPointerClickHandler>(hit) && data.eligibleForClick) {
        auto* module = activeModule();
        if (clickable.clickable) {
            Execute<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
            // The click handler may have destroyed the target, in which case the module is not
            // told.
            if (module && target->IsAlive()) module->OnTapHandled(target, clickable.main);
        } else if (module) {
            module->OnTapUnhandled(target);
        }
    }
    data.eligibleForClick = false;
    // Saved before pointerPress is cleared; the next Press compares its target with this to count
    // repeated clicks.
    data.lastPress = data.pointerPress;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    // A release ends the hover as well, so the objects under the pointer get an exit, and a later
    // move or press enters them again.
    UpdateHover(data, nullptr);
}

// Ancestors shared by the old and new objects get no call: moving between two buttons in one panel
// exits the first and enters the second, while the panel stays entered. A null hit exits the whole
// old chain.
void UiEventSystem::UpdateHover(PointerEventData& data, GameObject* hit) {
    using namespace pointer_events;
    GameObject* old = data.pointerEnter.Get();
    if (old == hit) return;
    auto oldChain = Ancestry(old), newChain = Ancestry(hit);
    auto inChain = [](const std::vector<GameObject*>& chain, GameObject* o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    // Updated before the handlers run, so they already see the new object in the event data.
    data.pointerEnter = hit;
    for (auto* o : oldChain)
        if (!inChain(newChain, o) && o->IsAlive())
            Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (auto* o : newChain)
        if (!inChain(oldChain, o) && o->IsAlive())
            Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

}  // namespace platform
