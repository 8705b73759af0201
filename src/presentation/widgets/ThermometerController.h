#pragma once
// The world's thermometer bar: the slider's vertical scale shows the fill,
// the shared material's colour the state.
#include <string>

#include "platform/graphics/Material.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace presentation {

class ThermometerController : public platform::Component {
public:
    platform::Ref<platform::GameObject> slider;
    platform::Ref<platform::Material> sharedMaterial;

    void Deserialize(platform::SceneFields& fields) override;

    bool isShown() const { return _isShown; }
    // The value clamped to 0..1; the other two scale components stay.
    void SetFillAmount(float fillAmount);
    // Every object using the shared material changes with it.
    void SetColorMaterial(const platform::Color& color);
    void Show();
    void Hide();
    void ForceHide();

private:
    bool _isShown = false;
};

}  // namespace presentation
