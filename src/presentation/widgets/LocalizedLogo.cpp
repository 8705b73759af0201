/*
 * Sets the splash image once, in Start, with a sprite from the provider that Inject resolved.
 */
#include "presentation/widgets/LocalizedLogo.h"

#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"

namespace presentation {

void LocalizedLogo::Deserialize(platform::SceneFields& fields) { fields.Ref("_logo", _logo); }

void LocalizedLogo::Inject(kernel::DiContainer& container) { _assetProvider = container.TryResolve<IAssetProvider>(); }

void LocalizedLogo::Start() {
    auto* logo = _logo.Get();
    // Without an image or a provider the logo stays as the scene set it.
    if (!logo || !_assetProvider) return;
    bool russian = platform::LocalizationService::Get().CurrentLanguage() == platform::LanguageCode::RU;
    auto* sprite = _assetProvider->ProvideResourceByName<platform::Sprite>(russian ? "splash_logo_ru" : "splash_logo");
    // The image takes its sprite by name, not by pointer.
    logo->SetSprite(sprite ? sprite->name() : std::string());
}

}  // namespace presentation
