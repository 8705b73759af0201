#include "presentation/kit/IpadCanvasScaler.h"

#include "platform/graphics/Camera.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Screen.h"

namespace presentation {

float IpadCanvasScaler::matchWidthOrHeight = 1;

void IpadCanvasScaler::Deserialize(platform::SceneFields& fields) { fields.Ref("canvasScaler", canvasScaler); }

void IpadCanvasScaler::OnEnable() {
    if (!_isSetup) StartRoutine(SetUpWhenACameraExists());
}

platform::Routine IpadCanvasScaler::SetUpWhenACameraExists() {
    while (!platform::Camera::main()) co_await platform::NextFrame();
    const platform::Screen& screen = platform::Screen::Current();
    auto is = [&](float w, float h) { return screen.width() == w && screen.height() == h; };
    bool matchWidth = platform::Camera::main()->aspect() < 0.75f || is(1125, 2436) || is(1440, 2960);
    matchWidthOrHeight = matchWidth ? 0.0f : 1.0f;
    if (auto* scaler = canvasScaler.Get()) scaler->matchWidthOrHeight = matchWidthOrHeight;
    _isSetup = true;
}

}  // namespace presentation
