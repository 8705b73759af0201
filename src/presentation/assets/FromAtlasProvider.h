#pragma once
// The sprite atlas link: a sprite of the atlas answers the request when a
// sprite was asked for, and nothing when another type was (the request then
// goes no further); names the atlas lacks go to the next provider.
#include "presentation/assets/AssetProvider.h"
#include "presentation/assets/Atlas.h"

namespace presentation {

class FromAtlasProvider : public AssetProvider {
public:
    FromAtlasProvider(Atlas* spriteAtlas, AssetProvider* next) : AssetProvider(next), atlas(spriteAtlas) {}
    using IAssetProvider::ProvideResourceByName;
    platform::Object* ProvideResourceByName(const platform::AssetType& type, const std::string& name, bool closeBundle,
                                            CleanType cleanType) override;

    platform::Ref<Atlas> atlas;
};

}  // namespace presentation
