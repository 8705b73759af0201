/*
 * Reads the state of graphics, labels and images from scene fields. Labels and images load the
 * shared graphic fields first and then their own, passing the current value as the fallback for
 * nearly all of them.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"

namespace platform {
namespace {

// Must stay in the order of the TextAnchor enumerators, because ParseTextAnchor casts the index:
// "MiddleCenter" is found at 4, the value of TextAnchor::MiddleCenter. The loop bound there is the
// length of this table.
constexpr const char* kAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

}  // namespace

bool ParseTextAnchor(const std::string& name, TextAnchor& anchor) {
    for (int i = 0; i < 9; ++i) {
        if (name != kAnchorNames[i]) continue;
        anchor = static_cast<TextAnchor>(i);
        return true;
    }
    return false;
}

void Graphic::Deserialize(SceneFields& fields) {
    color = ui_fields::ReadColor(fields, "color", color);
    raycastTarget = fields.Bool("raycastTarget", raycastTarget);
}

void Label::Deserialize(SceneFields& fields) {
    Graphic::Deserialize(fields);
    text = fields.String("text", text);
    richText = fields.Bool("richText", richText);
    fontSize = fields.Float("fontSize", fontSize);
    wrap = fields.Bool("wrap", wrap);
    bold = fields.Bool("bold", bold);
    bestFit = fields.Bool("bestFit", bestFit);
    if (fields.Has("alignment")) {
        const std::string name = fields.String("alignment");
        // The parser writes only on a match, so an unknown name is logged and the earlier
        // alignment stays.
        if (!ParseTextAnchor(name, alignment)) Log::Error("Label alignment '" + name + "' is not a text anchor");
    }
}

void Image::Deserialize(SceneFields& fields) {
    Graphic::Deserialize(fields);
    sprite = fields.String("sprite", sprite);
    material = fields.String("material", material);
    // Goes through the setter so that loaded values are clamped too: 1.5 becomes 1.
    SetFillAmount(fields.Float("fillAmount", fillAmount));
    cornerRadius = fields.Float("cornerRadius", cornerRadius);
}

void Image::SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }

}  // namespace platform
