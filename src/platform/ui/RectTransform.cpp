/*
 * Lays out UI objects by deriving each one's Frame from its parent's, recursively up to the root,
 * which takes its frame from the screen and its canvas. No frame is cached: rectangles, corners
 * and point conversions walk the ancestors again, so a changed field shows in the next query. The
 * offset and position setters work backwards, turning a wanted edge or screen point into
 * anchoredPosition and sizeDelta.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace platform {

void RectTransform::Deserialize(SceneFields& fields) {
    anchorMin = ui_fields::ReadVector2(fields, "anchorMin", anchorMin);
    anchorMax = ui_fields::ReadVector2(fields, "anchorMax", anchorMax);
    anchoredPosition = ui_fields::ReadVector2(fields, "anchoredPosition", anchoredPosition);
    sizeDelta = ui_fields::ReadVector2(fields, "sizeDelta", sizeDelta);
    pivot = ui_fields::ReadVector2(fields, "pivot", pivot);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta.Scale(pivot); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta.Scale(Vector2{1, 1} - pivot); }

// Moves the lower left corner and keeps the upper right one: the position shift cancels the size
// change in offsetMax. With pivot 0.5, size 100 and position 0, setting -30 gives delta 20, size
// 80 and position 10, so the offsets become -30 and 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 delta = value - offsetMin();
    sizeDelta = sizeDelta - delta;
    anchoredPosition = anchoredPosition + delta.Scale(Vector2{1, 1} - pivot);
}

// Mirror of SetOffsetMin: shifting by delta times the pivot leaves offsetMin unchanged.
void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 delta = value - offsetMax();
    sizeDelta = sizeDelta + delta;
    anchoredPosition = anchoredPosition + delta.Scale(pivot);
}

Rect RectTransform::rect() const { return FrameOf(*gameObject()).local; }

void RectTransform::GetLocalCorners(Vector2 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.x, r.y};
    corners[1] = {r.x, r.y + r.height};
    corners[2] = {r.x + r.width, r.y + r.height};
    corners[3] = {r.x + r.width, r.y};
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
    Frame f = FrameOf(*gameObject());
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = f.ToScreen(corners[i]);
}

Rect RectTransform::ScreenRect() const { return FrameOf(*gameObject()).ScreenRect(); }

Vector2 RectTransform::position() const { return FrameOf(*gameObject()).origin; }

void RectTransform::SetPosition(Vector2 screenPoint) {
    Vector2 now = position();
    Vector2 parentScale{1, 1};
    // anchoredPosition is in the parent's units, so the screen distance is divided by the parent's
    // scale, not the object's own. An axis with scale 0 keeps its position.
    if (auto* parent = gameObject()->parent()) parentScale = FrameOf(*parent).scale;
    Vector2 delta = screenPoint - now;
    if (parentScale.x != 0) anchoredPosition.x += delta.x / parentScale.x;
    if (parentScale.y != 0) anchoredPosition.y += delta.y / parentScale.y;
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 local) const { return FrameOf(*gameObject()).ToScreen(local); }

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screen) const {
    Frame f = FrameOf(*gameObject());
    Vector2 d = screen - f.origin;
    return {f.scale.x != 0 ? d.x / f.scale.x : 0, f.scale.y != 0 ? d.y / f.scale.y : 0};
}

Rect RectTransform::Frame::ScreenRect() const {
    Vector2 a = ToScreen(local.min()), b = ToScreen(local.max());
    // A negative scale swaps the corners on screen, hence the minimum and the absolute size.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

RectTransform::Frame RectTransform::FrameOf(const GameObject& object) {
    const auto* rt = object.GetComponent<RectTransform>();
    const GameObject* parent = object.parent();
    if (!parent) {
        // A root fills the screen, in units of its canvas's scale factor.
        const auto* canvas = object.GetComponent<Canvas>();
        float factor = canvas && canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.0f;
        Vector2 size = Screen::Current().size() * (1.0f / factor);
        // The origin is the screen centre. A 1080 x 1920 screen with factor 2 gives a local size
        // of 540 x 960 and origin (540, 960), so local (-270, -480) lands on screen (0, 0).
        return {size * (factor / 2), {factor, factor}, {-size.x / 2, -size.y / 2, size.x, size.y}};
    }
    Frame p = FrameOf(*parent);
    // Without a RectTransform the parent's frame passes through whole, and the object's own scale
    // is not applied.
    if (!rt) return p;
    Vector2 parentSize{p.local.width, p.local.height};
    Vector2 anchorLow = p.local.min() + parentSize.Scale(rt->anchorMin);
    Vector2 anchorHigh = p.local.min() + parentSize.Scale(rt->anchorMax);
    Vector2 low = anchorLow + rt->offsetMin();
    Vector2 high = anchorHigh + rt->offsetMax();
    // The anchors' span plus sizeDelta: anchors 0 and 1 in a parent 540 wide with sizeDelta -20
    // give a width of 520.
    Vector2 size = high - low;
    Vector2 pivotInParent = low + size.Scale(rt->pivot);
    Vector2 ownScale{object.transform.localScale.x, object.transform.localScale.y};
    Frame f;
    f.origin = p.ToScreen(pivotInParent);
    f.scale = p.scale.Scale(ownScale);
    f.local = {-size.x * rt->pivot.x, -size.y * rt->pivot.y, size.x, size.y};
    return f;
}

}  // namespace platform
