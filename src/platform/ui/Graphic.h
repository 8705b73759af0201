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

// A text. Rich-text tags ("<color=#53616FFF>", "<size=60>") stay in the text
// as written; the backend interprets them when richText is set.
class Label : public Graphic {
public:
    std::string text;
    bool richText = true;

    void Deserialize(SceneFields& fields) override;
    void SetText(std::string value) { text = std::move(value); }
};

class Image : public Graphic {
public:
    std::string sprite;    // sprite name; empty draws a plain rectangle
    std::string material;  // material name; empty uses the default material
    float fillAmount = 1;  // 0..1, for filled images

    void Deserialize(SceneFields& fields) override;
    void SetSprite(std::string name) { sprite = std::move(name); }
    void SetMaterial(std::string name) { material = std::move(name); }
    // Clamped to 0..1.
    void SetFillAmount(float value);
};

}  // namespace platform
