#pragma once
// A button: click, and pointer down, up, enter and exit, each raised to code
// listeners and to the calls the scene binds ("onClick", "onPointerDown",
// "onPointerUp", "onPointerEnter", "onPointerExit"). "gameEvents" names UI
// events sent through the UI manager on every click. A button that is not
// interactable, or lies under a canvas group that is not, raises no down, up
// or click.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/SceneCalls.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    bool interactable = true;
    std::vector<std::string> gameEvents;
    UiEvent<> onClick;
    UiEvent<const PointerEventData&> onPointerDown, onPointerUp, onPointerEnter, onPointerExit;

    void Deserialize(SceneFields& fields) override;

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // A click raised by code, as if tapped (nothing when not interactable).
    void Click();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnDisable() override { pressed_ = false; }

private:
    SceneCalls clickCalls_, downCalls_, upCalls_, enterCalls_, exitCalls_;
    bool pressed_ = false;
};

}  // namespace platform
