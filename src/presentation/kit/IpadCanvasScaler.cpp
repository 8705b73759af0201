/*
 * Waits in a routine until a main camera exists, then derives the canvas match from its aspect and
 * the screen size. The result goes to the engine's shared CanvasMatch, which the static getter
 * reads, and to this component's own scaler. Once that has run, later enables do nothing.
 */
#include "presentation/kit/IpadCanvasScaler.h"

#include "platform/core/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Screen.h"

namespace presentation {

namespace {
// The choice the scalers of one engine share.
struct CanvasMatch {
    float matchWidthOrHeight = 1;
};
}  // namespace

float IpadCanvasScaler::matchWidthOrHeight() {
    auto* engine = platform::Engine::TryCurrent();
    return engine ? engine->Service<CanvasMatch>().matchWidthOrHeight : 1.0f;
}

void IpadCanvasScaler::Deserialize(platform::SceneFields& fields) { fields.Ref("canvasScaler", canvasScaler); }

void IpadCanvasScaler::OnEnable() {
    if (!_isSetup) StartRoutine(SetUpWhenACameraExists());
}

platform::Routine IpadCanvasScaler::SetUpWhenACameraExists() {
    while (!platform::Camera::main()) co_await platform::NextFrame();
    const platform::Screen& screen = platform::Screen::Current();
    auto is = [&](float w, float h) { return screen.width() == w && screen.height() == h; };
    // An aspect of exactly 0.75 is not below the limit and matches the height; 1080x1920, about
    // 0.56, matches the width.
    bool matchWidth = platform::Camera::main()->aspect() < 0.75f || is(1125, 2436) || is(1440, 2960);
    const float match = matchWidth ? 0.0f : 1.0f;
    if (auto* engine = platform::Engine::TryCurrent()) engine->Service<CanvasMatch>().matchWidthOrHeight = match;
    if (auto* scaler = canvasScaler.Get()) scaler->matchWidthOrHeight = match;
    _isSetup = true;
}

}  // namespace presentation
