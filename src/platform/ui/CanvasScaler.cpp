/*
 * Recomputes the scale on every update and writes it to the canvas, so a change of screen size is
 * followed and a scaleFactor loaded by that canvas is replaced.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace platform {

void CanvasScaler::Deserialize(SceneFields& fields) {
    referenceResolution = ui_fields::ReadVector2(fields, "referenceResolution", referenceResolution);
    matchWidthOrHeight = fields.Float("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFactor() const {
    const Screen& screen = Screen::Current();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.width() <= 0 || screen.height() <= 0)
        return 1;
    float logWidth = std::log2(screen.width() / referenceResolution.x);
    float logHeight = std::log2(screen.height() / referenceResolution.y);
    // At twice the reference width and half its height the logarithms are 1 and -1, so a match of
    // 0.5 gives 1.
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

void CanvasScaler::Update() {
    if (auto* canvas = gameObject()->GetComponent<Canvas>()) canvas->scaleFactor = ScaleFactor();
}

}  // namespace platform
