#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/scene/SceneFields.h"

namespace platform {

void Graphic::Deserialize(SceneFields& fields) {
    color = ui_fields::ReadColor(fields, "color", color);
    raycastTarget = fields.Bool("raycastTarget", raycastTarget);
}

void Label::Deserialize(SceneFields& fields) {
    Graphic::Deserialize(fields);
    text = fields.String("text", text);
    richText = fields.Bool("richText", richText);
}

void Image::Deserialize(SceneFields& fields) {
    Graphic::Deserialize(fields);
    sprite = fields.String("sprite", sprite);
    material = fields.String("material", material);
    SetFillAmount(fields.Float("fillAmount", fillAmount));
}

void Image::SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }

}  // namespace platform
