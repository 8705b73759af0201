#pragma once
// The kit's button: plays its click sound on every click (before a success
// callback), and a pressed and a released look while a pointer holds it: the
// pressed look when pressed or when the pointer comes back while pressed, the
// released look when released or when the pointer leaves while pressed.
// Without a released tween the pressed one is played backwards from its end.
#include <functional>
#include <memory>
#include <string>

#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "presentation/kit/IButtonSoundPlayer.h"

namespace presentation {

class BasicButton : public platform::Component,
                    public kernel::IInjectable,
                    public platform::IPointerDownHandler,
                    public platform::IPointerUpHandler,
                    public platform::IPointerEnterHandler,
                    public platform::IPointerExitHandler {
public:
    std::shared_ptr<IButtonSoundPlayer> _musicSystem;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Label> label;
    platform::Ref<platform::Image> icon;
    bool isBackButton = false;
    std::string clickSound;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Start() override;

    void OnPointerDown(const platform::PointerEventData& data) override;
    void OnPointerUp(const platform::PointerEventData& data) override;
    void OnPointerEnter(const platform::PointerEventData& data) override;
    void OnPointerExit(const platform::PointerEventData& data) override;

    void SoundClick();
    // The click listeners become: the click sound, then the callback.
    void SetSuccessCallback(std::function<void()> callback);
    void RemoveCallbacks();
    // Each kills the tween held before.
    void SetPressedTween(platform::Tween tween);
    void SetReleasedTween(platform::Tween tween);

    bool isPressed() const { return _isPressed; }
    bool shownAsPressed() const { return _shownAsPressed; }

private:
    void PlayPressed();
    void PlayReleased();

    platform::Tween _pressedTween, _releasedTween;
    bool _isPressed = false;
    bool _shownAsPressed = false;
    bool _isSoundInitialized = false;
};

}  // namespace presentation
