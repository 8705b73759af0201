/*
 * Drives the bar through the slider's scale and a shared material, and tracks visibility in
 * _isShown, so that Show and Hide act only on a change.
 */
#include "presentation/widgets/ThermometerController.h"

#include <algorithm>

#include "platform/scene/SceneFields.h"

namespace presentation {

void ThermometerController::Deserialize(platform::SceneFields& fields) {
    fields.Object("slider", [this](platform::GameObject* o) { slider = o; });
    sharedMaterial = platform::Materials::Current().Get(fields.String("sharedMaterial"));
}

void ThermometerController::SetFillAmount(float fillAmount) {
    // A fill of 1.4 is drawn as 1, and -0.2 as 0.
    if (auto* s = slider.Get()) s->transform.localScale.y = std::clamp(fillAmount, 0.0f, 1.0f);
}

void ThermometerController::SetColorMaterial(const platform::Color& color) {
    if (auto* m = sharedMaterial.Get()) m->color = color;
}

void ThermometerController::Show() {
    if (_isShown) return;
    _isShown = true;
    gameObject()->SetActive(true);
}

void ThermometerController::Hide() {
    if (_isShown) ForceHide();
}

// Skips the _isShown test: the flag starts false, so Hide() would leave an object active that the
// scene loaded active.
void ThermometerController::ForceHide() {
    _isShown = false;
    gameObject()->SetActive(false);
}

}  // namespace presentation
