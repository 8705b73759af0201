#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (as
// fractions of the parent), a pivot (as a fraction of its own size), the
// pivot's position relative to the anchors and the size beyond the anchors'
// span. The object's transform scale (x, y) scales it about the pivot.
//
// Screen points have their origin at the lower left and grow up and right.
// A root object fills the screen (see Screen); an object without a
// RectTransform fills its parent.
#include "platform/scene/Component.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    void Deserialize(SceneFields& fields) override;

    // Corners relative to the anchors: lower left and upper right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // In the object's own units, with the pivot at (0, 0).
    Rect rect() const;
    // The four corners in local units: lower left, upper left, upper right, lower right.
    void GetLocalCorners(Vector2 corners[4]) const;
    // The same four corners as screen points.
    void GetWorldCorners(Vector2 corners[4]) const;
    Rect ScreenRect() const;

    // The pivot as a screen point; setting it moves the object.
    Vector2 position() const;
    void SetPosition(Vector2 screenPoint);

    Vector2 LocalToScreenPoint(Vector2 local) const;
    Vector2 ScreenToLocalPoint(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const { return ScreenRect().Contains(screen); }

    // How an object (with or without a RectTransform) maps to the screen:
    // screen = origin + scale * local, local rectangle `local`.
    struct Frame {
        Vector2 origin;
        Vector2 scale{1, 1};
        Rect local;
        Vector2 ToScreen(Vector2 p) const { return origin + p.Scale(scale); }
        Rect ScreenRect() const;
    };
    static Frame FrameOf(const GameObject& object);
    // The screen rectangle of any UI object.
    static Rect ScreenRectOf(const GameObject& object) { return FrameOf(object).ScreenRect(); }
};

}  // namespace platform
