/*
 * Turns one prize record into what the player sees. Setup stores the prize first because the steps
 * run by Show read it from the model. The icon view overrides all three steps, the character view
 * only the first.
 */
#include "screens/gacha/GachaPrizeViews.h"

#include <string>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/scene/Templates.h"
#include "platform/ui/UiTypes.h"

namespace corebase {

void GachaPrizeView::Setup(const GachaPrizesModel& prize) {
    model = prize;
    Show();
}

void GachaPrizeView::Show() {
    SettupJson();
    SetupValue();
    SetupHighlitght();
}

void IconGachaView::Deserialize(platform::SceneFields& fields) {
    fields.Ref("imgHolder", imgHolder);
    fields.Ref("valueText", valueText);
    highlightColor = platform::ui_fields::ReadColor(fields, "highlightColor", highlightColor);
}

void IconGachaView::SettupJson() {
    // A prize whose json is "gold" looks for "goldIcon".
    const std::string name = model.json + "Icon";
    auto* source = platform::Resources::Current().Load<platform::SpriteRenderer>(name);
    if (!source) {
        platform::Log::Warning("#Gacha# no built-in icon " + name + " for the prize " + model.json);
        // Leaves only this step: the image keeps its current sprite, while Show still sets the
        // amount and the highlight.
        return;
    }
    icon = source->sprite;
    if (auto* image = imgHolder.Get()) image->SetSprite(icon);
}

void IconGachaView::SetupValue() {
    if (auto* text = valueText.Get()) text->SetText(std::to_string(model.value));
}

void IconGachaView::SetupHighlitght() {
    // An ordinary prize leaves the image's colour as it is.
    if (!model.highlight) return;
    if (auto* image = imgHolder.Get()) image->SetColor(highlightColor);
}

void CharacterGachaView::SettupJson() {
    // The json is used as the template's name with no suffix. If nothing loads, character()
    // returns what it did before.
    auto* original = platform::Resources::Current().Load<platform::GameObject>(model.json);
    if (!original) {
        platform::Log::Warning("#Gacha# no built-in character template " + model.json);
        return;
    }
    character_ = platform::Templates::Instantiate(original, gameObject());
}

}  // namespace corebase
