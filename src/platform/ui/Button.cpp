/*
 * Hands pointer events and clicks raised from code to two sets of receivers, the calls bound in
 * the scene first and the code listeners after them. A tap ends in Click as well, so it sends the
 * same game events as a call from code. Enter and exit skip the interactable check and are raised
 * either way.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiManager.h"

namespace platform {

void Button::Deserialize(SceneFields& fields) {
    interactable = fields.Bool("interactable", interactable);
    if (fields.Has("gameEvents")) gameEvents = fields.Strings("gameEvents");
    clickCalls_.Read(fields, "onClick");
    downCalls_.Read(fields, "onPointerDown");
    upCalls_.Read(fields, "onPointerUp");
    enterCalls_.Read(fields, "onPointerEnter");
    exitCalls_.Read(fields, "onPointerExit");
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectOn(*gameObject()).interactable;
}

void Button::Click() {
    if (!IsInteractable()) return;
    // Loops over a copy, so gameEvents may change while its events are being sent.
    for (const auto& e : std::vector<std::string>(gameEvents)) UiManager::SendGameEvent(e);
    clickCalls_.Invoke();
    onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData& data) {
    if (!IsInteractable()) return;
    pressed_ = true;
    downCalls_.Invoke();
    onPointerDown.Invoke(data);
}

void Button::OnPointerUp(const PointerEventData& data) {
    // Cleared before the check, so a button that stops being interactable in mid-press does not
    // stay pressed.
    pressed_ = false;
    if (!IsInteractable()) return;
    upCalls_.Invoke();
    onPointerUp.Invoke(data);
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::OnPointerEnter(const PointerEventData& data) {
    enterCalls_.Invoke();
    onPointerEnter.Invoke(data);
}

void Button::OnPointerExit(const PointerEventData& data) {
    exitCalls_.Invoke();
    onPointerExit.Invoke(data);
}

}  // namespace platform
