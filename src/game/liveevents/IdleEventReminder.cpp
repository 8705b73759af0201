/*
 * Shows an event's countdown and picture on a scene object: the scene supplies both references and
 * injection the asset provider, so either setter does nothing to a part that is absent.
 */
#include "game/liveevents/IdleEventReminder.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

void IdleEventReminder::Deserialize(platform::SceneFields& fields) {
    fields.Ref("label", label);
    fields.Ref("spriteRenderer", spriteRenderer);
}

void IdleEventReminder::Inject(kernel::DiContainer& container) {
    assetProvider = container.TryResolve<presentation::IAssetProvider>();
}

void IdleEventReminder::SetText(const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

void IdleEventReminder::SetImage(const std::string& spriteName) {
    auto* renderer = spriteRenderer.Get();
    if (!renderer) return;
    auto* sprite = assetProvider ? assetProvider->ProvideResourceByName<platform::Sprite>(spriteName) : nullptr;
    // An absent provider and an unknown name both end here, leaving the previous picture in place.
    if (!sprite) {
        platform::Log::Error("IdleEventReminder: no sprite " + spriteName);
        return;
    }
    renderer->SetSprite(sprite->name());
}

}  // namespace quorvanta
