/*
 * Decides by name before type: once the atlas has the name, the next link is not asked, even if
 * the cast gives null. A missing atlas counts as lacking every name.
 */
#include "presentation/assets/FromAtlasProvider.h"

namespace presentation {

platform::Object* FromAtlasProvider::ProvideResourceByName(const platform::AssetType& type, const std::string& name,
                                                           bool closeBundle, CleanType cleanType) {
    platform::Sprite* sprite = atlas ? atlas->GetSprite(name) : nullptr;
    if (!sprite) return AssetProvider::ProvideResourceByName(type, name, closeBundle, cleanType);
    return type.isTemplate ? nullptr : type.cast(sprite);
}

}  // namespace presentation
