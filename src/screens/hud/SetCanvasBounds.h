#pragma once
// Fits a UI panel to the device's safe area (clear of notches and rounded
// corners) once, when its object wakes: the panel's anchors become the safe
// area's corners as fractions of the screen. The margins are what the safe
// area leaves on each side when centred. There is no engine editor here, so
// its tall-phone preview never applies.
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace quorvanta {

class SetCanvasBounds : public platform::Component {
public:
    static constexpr float kTallPhoneAspect = 0.4621f;  // width / height of the tallest phones

    platform::Ref<platform::RectTransform> panel;
    static inline platform::Rect safeArea;
    static inline platform::Vector2 safeAreaMargin;

    void Deserialize(platform::SceneFields& fields) override;
    void Awake() override;
    void ApplySafeArea(const platform::Rect& area);

    static bool IsScreenIphoneXResolution();
    // Both only inside an editor: false here.
    static bool IsIphoneXResolution() { return false; }
    static bool IsEditorIphoneXResolution() { return false; }
    // The whole screen.
    static platform::Rect GetSafeArea();
};

}  // namespace quorvanta
