#pragma once
// The end of the chain: the game's built-in resources, by exact path.
#include "presentation/assets/AssetProvider.h"

namespace presentation {

class FromResourcesFolderProvider : public AssetProvider {
public:
    using AssetProvider::AssetProvider;
    using IAssetProvider::ProvideResourceByName;
    platform::Object* ProvideResourceByName(const platform::AssetType& type, const std::string& name, bool closeBundle,
                                            CleanType cleanType) override;
};

}  // namespace presentation
