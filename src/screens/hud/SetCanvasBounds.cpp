/*
 * Fits a panel to the device's safe area. Awake finds the panel, stores the current screen's safe
 * area in a static field that all instances share, and hands it to ApplySafeArea, which turns it
 * into anchors.
 */
#include "screens/hud/SetCanvasBounds.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Screen.h"

namespace quorvanta {

void SetCanvasBounds::Deserialize(platform::SceneFields& fields) { fields.Ref("panel", panel); }

void SetCanvasBounds::Awake() {
    if (!panel) panel = gameObject()->GetComponent<platform::RectTransform>();
    safeArea = platform::Screen::Current().safeArea();
    ApplySafeArea(safeArea);
}

void SetCanvasBounds::ApplySafeArea(const platform::Rect& area) {
    const platform::Screen& screen = platform::Screen::Current();
    auto* rect = panel.Get();
    // Both sizes are divisors below, so a screen without a size leaves the anchors and the margin
    // as they were.
    if (!rect || screen.width() <= 0 || screen.height() <= 0) return;
    // On a 1000 x 2000 screen with the area {0, 100, 1000, 1800} the margin is {0, 100} and the
    // anchors run from (0, 0.05) to (1, 0.95).
    safeAreaMargin = {(screen.width() - area.width) / 2, (screen.height() - area.height) / 2};
    // The area's own corners: adding the centring margins to its position would count an inset twice.
    rect->anchorMin = {area.x / screen.width(), area.y / screen.height()};
    rect->anchorMax = {(area.x + area.width) / screen.width(), (area.y + area.height) / screen.height()};
}

bool SetCanvasBounds::IsScreenIphoneXResolution() {
    const platform::Screen& screen = platform::Screen::Current();
    return screen.height() > 0 && screen.width() / screen.height() <= kTallPhoneAspect;
}

platform::Rect SetCanvasBounds::GetSafeArea() {
    const platform::Screen& screen = platform::Screen::Current();
    return {0, 0, screen.width(), screen.height()};
}

}  // namespace quorvanta
