#pragma once
// The small world object beside the event character: the live event's
// countdown and its product's picture.
#include <memory>
#include <string>

#include "game/liveevents/IEventReminderView.h"
#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "presentation/assets/IAssetProvider.h"

namespace quorvanta {

class IdleEventReminder : public platform::Component, public kernel::IInjectable, public IEventReminderView {
public:
    platform::Ref<platform::Label> label;
    platform::Ref<platform::Image> spriteRenderer;
    std::shared_ptr<presentation::IAssetProvider> assetProvider;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    void SetText(const std::string& text) override;
    // The sprite of that name from the asset provider; logged when it has none.
    void SetImage(const std::string& spriteName) override;
};

}  // namespace quorvanta
