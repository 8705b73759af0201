#pragma once
// What the UI draws: labels and images. Headless they keep their state (text,
// sprite name, colour, material name, fill); the window backend draws them.
// A graphic with raycastTarget set is what a pointer can hit.
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    void Deserialize(SceneFields& fields) override;
    void SetColor(const Color& value) { color = value; }
};

// Where a text sits in its rectangle ("alignment": "UpperLeft" ... "LowerRight").
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A text. Rich-text tags ("<color=#53616FFF>", "<size=60>") stay in the text
// as written; the backend interprets them when richText is set. The window
// draws it at fontSize (UI units, scaled with its canvas; 0 takes 60 % of the
// rectangle's height), placed by its alignment, broken into lines at blanks
// when wrap is set and clipped to its rectangle; bestFit shrinks a text that
// does not fit (down to half its size).
class Label : public Graphic {
public:
    std::string text;
    bool richText = true;
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    bool bestFit = false;

    void Deserialize(SceneFields& fields) override;
    void SetText(std::string value) { text = std::move(value); }
};

// "UpperLeft" and the rest; false for any other name.
bool ParseTextAnchor(const std::string& name, TextAnchor& anchor);

// A picture: its sprite tinted by its colour, or, without a sprite, a plain
// panel of its colour with corners rounded by cornerRadius (UI units).
class Image : public Graphic {
public:
    std::string sprite;    // sprite name; empty draws a plain rectangle
    std::string material;  // material name; empty uses the default material
    float fillAmount = 1;  // 0..1, for filled images
    float cornerRadius = 0;

    void Deserialize(SceneFields& fields) override;
    void SetSprite(std::string name) { sprite = std::move(name); }
    void SetMaterial(std::string name) { material = std::move(name); }
    // Clamped to 0..1.
    void SetFillAmount(float value);
};

}  // namespace platform
