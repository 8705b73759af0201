#pragma once
// The splash logo in the language the game starts in: "splash_logo_ru" for
// Russian, "splash_logo" otherwise. A later language switch leaves it.
#include <memory>

#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "presentation/assets/IAssetProvider.h"

namespace presentation {

class LocalizedLogo : public platform::Component, public kernel::IInjectable {
public:
    std::shared_ptr<IAssetProvider> _assetProvider;
    platform::Ref<platform::Image> _logo;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Start() override;
};

}  // namespace presentation
