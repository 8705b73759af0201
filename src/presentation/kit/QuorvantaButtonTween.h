#pragma once
// The pressed look of every kit button: pressed, the frame tints to the
// colour library's "buttonPressed" times its rest colour (keeping the rest
// alpha) and shrinks to 0.9; released, it goes back; each over 0.1 s. Both
// sequences are paused, kept when they end, and handed to the button.
#include <memory>

#include "kernel/di/DiContainer.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "presentation/kit/BasicButton.h"

namespace presentation {

class QuorvantaButtonTween : public platform::Component, public kernel::IInjectable {
public:
    static constexpr float TWEEN_DURATION = 0.1f;
    static constexpr platform::Vector3 TWEEN_SCALE{0.9f, 0.9f, 0.9f};

    platform::Ref<BasicButton> button;
    platform::Ref<platform::Image> frame;
    bool shouldColorTween = true;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Start() override;
    void OnEnable() override;

    // Once: the colour library of the project when none was injected, and the
    // frame's colour as the rest colour when none was set.
    void Initialize();
    void SetOriginalColor(const platform::Color& color);
    void CreatePressedSequence();
    void CreateReleasedSequence();
    const platform::Color& originalColor() const { return _originalColor; }

private:
    platform::Color _originalColor;
    bool _isOriginalColorSet = false;
    bool _isInitialized = false;
    platform::Sequence _pressedSequence, _releasedSequence;
};

}  // namespace presentation
