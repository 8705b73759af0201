#pragma once
// Sprites and object templates by name, wherever they come from (downloaded
// bundles, the sprite atlas, the built-in resources).
//
//   auto* icon = assets.ProvideResourceByName<platform::Sprite>("icon_add");
//   auto* fx = assets.ProvideResourceByName<platform::GameObject>("fx_spark", false, CleanType::MANUAL);
//   ...
//   assets.UnloadResource("fx_spark");
#include <string>

#include "platform/assets/Asset.h"

namespace presentation {

enum class CleanType {
    ON_EXIT_SCENE = 0,  // released when the current scene is left
    MANUAL = 1,         // the caller releases it with UnloadResource
};

class IAssetProvider {
public:
    virtual ~IAssetProvider() = default;
    // The asset as the asked type, or null.
    virtual platform::Object* ProvideResourceByName(const platform::AssetType& type, const std::string& name,
                                                    bool closeBundle, CleanType cleanType) = 0;
    // Whether a provider released it.
    virtual bool UnloadResource(const std::string& name) = 0;

    template <typename T>
    T* ProvideResourceByName(const std::string& name, bool closeBundle = false,
                             CleanType cleanType = CleanType::ON_EXIT_SCENE) {
        auto type = platform::AssetType::Of<T>();
        return platform::AssetType::As<T>(ProvideResourceByName(type, name, closeBundle, cleanType), type);
    }
};

class IProvideFromAtlas {
public:
    virtual ~IProvideFromAtlas() = default;
    virtual platform::Sprite* ProvideSpriteFromAtlasByName(const std::string& name) = 0;
};

}  // namespace presentation
