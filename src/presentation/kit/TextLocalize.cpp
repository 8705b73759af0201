/*
 * Fills the label on its own object with localised text, once at start and again through a
 * language subscription. The new language code is ignored, because the text is looked up afresh
 * from the service.
 */
#include "presentation/kit/TextLocalize.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Graphic.h"

namespace presentation {

void TextLocalize::Deserialize(platform::SceneFields& fields) {
    key = fields.String("key", key);
    sheet = fields.String("sheet", sheet);
}

void TextLocalize::Start() {
    Localize();
    // The handler captures `this`, so the subscription is kept as a member and reset in OnDestroy.
    subscription_ = platform::LocalizationService::Get().OnLanguageChanged(
        [this](platform::LanguageCode code) { SwitchLanguage(code); });
}

void TextLocalize::SwitchLanguage(platform::LanguageCode) { Localize(); }

void TextLocalize::Localize() {
    auto& localization = platform::LocalizationService::Get();
    std::string text = key.empty()     ? std::string()
                       : sheet.empty() ? localization.GetText(key)
                                       : localization.GetText(key, sheet);
    if (auto* label = gameObject()->GetComponent<platform::Label>()) label->SetText(std::move(text));
}

}  // namespace presentation
