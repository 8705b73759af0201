#pragma once
// The canvas-scaler rule for tablets: once a main camera exists, every screen
// matches its canvas to the width (0) when the screen is narrower than 3:4
// or is exactly 1125x2436 or 1440x2960 pixels, and to the height (1)
// otherwise. The choice is shared by the instances of one engine.
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasScaler.h"

namespace presentation {

class IpadCanvasScaler : public platform::Component {
public:
    // The last choice in the current engine (1 before any, or without an engine).
    static float matchWidthOrHeight();
    platform::Ref<platform::CanvasScaler> canvasScaler;

    void Deserialize(platform::SceneFields& fields) override;
    void OnEnable() override;
    bool isSetup() const { return _isSetup; }

private:
    platform::Routine SetUpWhenACameraExists();
    bool _isSetup = false;
};

}  // namespace presentation
